#pragma once
// The central error report: a failure anywhere in an event handler ends that handler
// and is shown to the user in one message box; the program then carries on.
//
// Every box the program shows is made here, so one rule decides where it appears: it is
// owned by the window it speaks for (the active modal dialog, else the active window, else
// the program's visible window), modal, above that owner (on top when the owner is), and
// centred on the primary screen.
#include <QString>
#include <exception>
#include <functional>

#include "platform/Wyjatek.h"

class QWidget;

// The application title: the caption of every message box the program shows.
void UstawTytulAplikacji(const QString& title);
QString TytulAplikacji();

// The message as shown: a full stop appended when the last character sorts after ".".
QString TekstKomunikatu(const QString& message);

// Shows the report (modal message box with the title as caption).
void ZglosBlad(const QString& message);
void ZglosWyjatek(std::exception_ptr error);

// The plain message dialog with one OK button, no icon, the title as caption, centred.
void PokazKomunikat(const QString& text);

// A save refused while closing: the report of the failure, whose default answer (Return,
// Escape) keeps the program running, and a second button to quit without saving, so a
// file that can never be written does not hold the program open. True: quit anyway.
bool ZglosOdmoweZamkniecia(std::exception_ptr error);

// The window a box shown now belongs to; nullptr when none is visible.
QWidget* WlascicielKomunikatu();

// The message of a failure as the report shows it (for reports that cannot show a box).
QString TekstWyjatku(std::exception_ptr error);

// Tests replace the boxes with a recorder: (caption, text). A refused close then keeps
// the program running unless the question handler answers true.
using ObslugaKomunikatu = std::function<void(const QString& caption, const QString& text)>;
void UstawObslugeKomunikatow(ObslugaKomunikatu handler);
using ObslugaPytania = std::function<bool(const QString& caption, const QString& text)>;
void UstawObslugePytan(ObslugaPytania handler);

// Runs an event handler; whatever it throws goes to the central report.
template <class F>
void Bezpiecznie(F&& handler) {
    try {
        handler();
    } catch (...) {
        ZglosWyjatek(std::current_exception());
    }
}
