// What the program changes about its own process: the environment (a new run must still see
// the desktop's scale factor) and the end-of-session signals (handled in the event loop).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <csignal>

#include "platform/Srodowisko.h"
#include "platform/SygnalyKonca.h"

TEST(Srodowisko, ANewRunGetsTheEnvironmentThisOneStartedWith) {
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_SCREEN_SCALE_FACTORS", "1.5");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("QT_QPA_PLATFORM");
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    qputenv("DISPLAY", ":0");

    PrzygotujSrodowisko();
    // This process counts device pixels, through XWayland.
    EXPECT_DOUBLE_EQ(SkalaPulpitu(), 3.0);
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
    EXPECT_EQ(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), "0");
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");

    // The next run gets the desktop as it was.
    const QProcessEnvironment next = SrodowiskoPierwotne();
    EXPECT_EQ(next.value(QStringLiteral("QT_SCALE_FACTOR")), QStringLiteral("2"));
    EXPECT_EQ(next.value(QStringLiteral("QT_SCREEN_SCALE_FACTORS")), QStringLiteral("1.5"));
    EXPECT_FALSE(next.contains(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING")));
    EXPECT_FALSE(next.contains(QStringLiteral("QT_QPA_PLATFORM")));
    EXPECT_EQ(next.value(QStringLiteral("WAYLAND_DISPLAY")), QStringLiteral("wayland-0"));

    qputenv("QT_QPA_PLATFORM", platform);
    qunsetenv("WAYLAND_DISPLAY");
}

TEST(SygnalyKonca, ReachTheEventLoopAndIgnoredOnesStayIgnored) {
    // A signal its starter ignored (nohup) must not end the program.
    std::signal(SIGINT, SIG_IGN);
    QObject context;
    QList<int> received;
    QEventLoop loop;
    PrzechwycSygnalyKonca(&context, [&](int signal) {
        received << signal;
        if (signal == SIGHUP) loop.quit();
    });
    std::raise(SIGINT);
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(received, (QList<int>{SIGTERM, SIGHUP}));
}
