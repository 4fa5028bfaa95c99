// Prints how Qt on this display tells a double click from two clicks:
//   qt_hints
// writes "INTERVAL_MS DISTANCE_PX" on one line: two presses of one button count as a double
// click when they come less than INTERVAL_MS apart and the pointer moved at most DISTANCE_PX
// between them. Run it with the program's display and environment (DISPLAY,
// QT_QPA_PLATFORM, the platform theme): the values come from there, as they do for the
// program. The real-window tests keep their single presses further apart than that.
#include <QGuiApplication>
#include <QStyleHints>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStyleHints* hints = QGuiApplication::styleHints();
    std::printf("%d %d\n", hints->mouseDoubleClickInterval(), hints->mouseDoubleClickDistance());
    return 0;
}
