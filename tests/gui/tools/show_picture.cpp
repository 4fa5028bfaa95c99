// Shows a picture file pixel for pixel in a frameless window at a given place of the screen,
// for the real-window tests that measure what is on the screen:
//   show_picture [--fullscreen] FILE X Y
// Prints "ready" once the window is painted; runs until killed. On Wayland the compositor
// places the window wherever it likes (X Y are not used there): a test finds it by its colours.
// --fullscreen asks for the window full screen (the window manager's or compositor's own
// state, as a video player's), the picture stretched over all of it: a window that covers
// the screen with a small picture's colours is a full-screen one.
// The presses and releases of mouse buttons and the keys that reach the window are printed too,
// in the window's own pixels, for the tests of the input helpers:
//   press X Y left|right|middle, move X Y (with a button held), release X Y BUTTON,
//   key KEYS (as Qt names them: K, Shift+A)
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {
class Obraz : public QWidget {
public:
    Obraz(QImage obraz, bool pelny) : FObraz(std::move(obraz)), FPelny(pelny) {
        setWindowFlags(Qt::FramelessWindowHint);
        if (!pelny) setFixedSize(FObraz.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (FPelny)
            painter.drawImage(rect(), FObraz);
        else
            painter.drawImage(0, 0, FObraz);
        if (!FGotowy) {
            FGotowy = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }

    void mousePressEvent(QMouseEvent* e) override { Mysz("press", e); }
    void mouseReleaseEvent(QMouseEvent* e) override { Mysz("release", e); }
    // Only while a button is held (no mouse tracking).
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        std::printf("move %d %d\n", p.x(), p.y());
        std::fflush(stdout);
    }
    void keyPressEvent(QKeyEvent* e) override {
        std::printf("key %s\n", QKeySequence(e->keyCombination())
                                    .toString(QKeySequence::PortableText)
                                    .toUtf8()
                                    .constData());
        std::fflush(stdout);
    }

private:
    static void Mysz(const char* co, const QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        const char* przycisk = e->button() == Qt::LeftButton     ? "left"
                               : e->button() == Qt::RightButton  ? "right"
                               : e->button() == Qt::MiddleButton ? "middle"
                                                                 : "other";
        std::printf("%s %d %d %s\n", co, p.x(), p.y(), przycisk);
        std::fflush(stdout);
    }

    QImage FObraz;
    bool FPelny;
    bool FGotowy = false;
};
}  // namespace

int main(int argc, char** argv) {
    // Pixel for pixel whatever the desktop's factor.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    const bool pelny = argc > 1 && std::strcmp(argv[1], "--fullscreen") == 0;
    if (pelny) {
        --argc;
        ++argv;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: show_picture [--fullscreen] FILE X Y\n");
        return 2;
    }
    const QImage obraz(QString::fromLocal8Bit(argv[1]));
    if (obraz.isNull()) {
        std::fprintf(stderr, "show_picture: cannot read %s\n", argv[1]);
        return 1;
    }
    Obraz okno(obraz, pelny);
    okno.move(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
    if (pelny)
        okno.showFullScreen();
    else
        okno.show();
    return app.exec();
}
