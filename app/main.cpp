// Zmierka: an on-screen pixel ruler.
#include <QLatin1String>
#include <cstdlib>

#include "app/Aplikacja.h"
#include "platform/Srodowisko.h"

int main(int argc, char** argv) {
    PrzygotujSrodowisko();
    Aplikacja app(argc, argv);
    const int result = app.Uruchom();
    // Qt's Wayland platform can wait for ever in its own teardown (its event thread never
    // wakes); by now the ruler is closed and saved, so the application object is left as it
    // is (the handlers registered with atexit still run).
    if (Aplikacja::platformName() == QLatin1String("wayland")) std::exit(result);
    return result;
}
