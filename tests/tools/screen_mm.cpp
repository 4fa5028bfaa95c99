// Prints the primary screen's width in millimetres as the window system reports it to Qt
// (RandR on X11), for the real-window tests of the readout's millimetres.
#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    std::printf("%.6f\n", screen ? screen->physicalSize().width() : 0.0);
    return screen ? 0 : 1;
}
