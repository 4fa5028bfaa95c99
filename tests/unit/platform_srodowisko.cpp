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

// The factor a Qt program with Qt's scaling on would use, handed to Qt as a font resolution of
// 96 dpi times it; the desktop's own variables go back unchanged to a new run.
TEST(Srodowisko, TheDesktopsFactorBecomesTheFontResolution) {
    const struct {
        const char* screen;  // QT_SCREEN_SCALE_FACTORS (nullptr: unset)
        const char* global;  // QT_SCALE_FACTOR
        const char* ownDpi;  // QT_FONT_DPI as the desktop set it
        double factor;       // SkalaPulpitu()
        const char* dpi;     // QT_FONT_DPI for this process (nullptr: left unset)
    } rows[] = {
        {nullptr, nullptr, nullptr, 1.0, nullptr},
        {"2", nullptr, nullptr, 2.0, "192"},
        {"eDP-1=1.25;HDMI-1=1", nullptr, nullptr, 1.25, "120"},
        {nullptr, "1.5", nullptr, 1.5, "144"},
        {"1.5", "2", nullptr, 3.0, "288"},
        // QT_SCALE_FACTOR multiplies the desktop's resolution; a screen factor takes its place.
        {nullptr, "2", "120", 2.0, "240"},
        {"2", nullptr, "144", 2.0, "192"},
        // Without a factor the desktop's resolution is used as it is.
        {nullptr, nullptr, "144", 1.0, "144"},
    };
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");  // no X server's resources in this table
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message()
                     << (r.screen ? r.screen : "-") << " / " << (r.global ? r.global : "-") << " / "
                     << (r.ownDpi ? r.ownDpi : "-"));
        const auto set = [](const char* name, const char* value) {
            if (value)
                qputenv(name, value);
            else
                qunsetenv(name);
        };
        set("QT_SCREEN_SCALE_FACTORS", r.screen);
        set("QT_SCALE_FACTOR", r.global);
        set("QT_FONT_DPI", r.ownDpi);
        PrzygotujSrodowisko();
        EXPECT_DOUBLE_EQ(SkalaPulpitu(), r.factor);
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_FONT_DPI"), r.dpi != nullptr);
        if (r.dpi) {
            EXPECT_EQ(qgetenv("QT_FONT_DPI"), QByteArray(r.dpi));
        }
        const QProcessEnvironment next = SrodowiskoPierwotne();
        EXPECT_EQ(next.contains(QStringLiteral("QT_FONT_DPI")), r.ownDpi != nullptr);
        if (r.ownDpi) {
            EXPECT_EQ(next.value(QStringLiteral("QT_FONT_DPI")), QString::fromLatin1(r.ownDpi));
        }
    }
    qunsetenv("QT_FONT_DPI");
    if (!display.isEmpty()) qputenv("DISPLAY", display);
}
