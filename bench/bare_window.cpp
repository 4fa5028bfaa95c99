// The floor for a ruler's start-up: the least a Qt 6 Widgets program does to show what a ruler
// shows first. A frameless, always-on-top tool window, 250x40, centred on the primary screen,
// painting a light yellow rectangle in a black frame with one line of numbers in the face the
// ruler's numbers end up in. Nothing else: no settings, no menu, no dialogs.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace {

class Bare : public QWidget {
public:
    Bare() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF, 0xFF, 0xA6));
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(12);
        p.setFont(font);
        p.drawText(4, 30, QStringLiteral("0   20   40   60   80   100   120   140   160   180"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Bare window;
    window.resize(250, 40);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        window.move(s.x() + s.width() / 2 - 125, s.y() + s.height() / 2 - 20);
    }
    window.show();
    return app.exec();
}
