// Shows a picture file pixel for pixel in a frameless window at a given place of the screen,
// for the real-window tests that measure what is on the screen:
//   show_picture FILE X Y
// Prints "ready" once the window is painted; runs until killed.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>

namespace {
class Obraz : public QWidget {
public:
    explicit Obraz(QImage obraz) : FObraz(std::move(obraz)) {
        setWindowFlags(Qt::FramelessWindowHint);
        setFixedSize(FObraz.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(0, 0, FObraz);
        if (!FGotowy) {
            FGotowy = true;
            std::printf("ready\n");
            std::fflush(stdout);
        }
    }

private:
    QImage FObraz;
    bool FGotowy = false;
};
}  // namespace

int main(int argc, char** argv) {
    // Pixel for pixel whatever the desktop's factor.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: show_picture FILE X Y\n");
        return 2;
    }
    const QImage obraz(QString::fromLocal8Bit(argv[1]));
    if (obraz.isNull()) {
        std::fprintf(stderr, "show_picture: cannot read %s\n", argv[1]);
        return 1;
    }
    Obraz okno(obraz);
    okno.move(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
    okno.show();
    return app.exec();
}
