// Zmierka: an on-screen pixel ruler.
#include "app/Aplikacja.h"
#include "platform/Srodowisko.h"

int main(int argc, char** argv) {
    PrzygotujSrodowisko();
    Aplikacja app(argc, argv);
    return app.Uruchom();
}
