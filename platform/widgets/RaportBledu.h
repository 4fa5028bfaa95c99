#pragma once
// The central error report: a failure anywhere in an event handler ends that handler
// and is shown to the user in one message box; the program then carries on.
#include <QString>
#include <exception>
#include <functional>

#include "platform/Wyjatek.h"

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

// Tests replace the boxes with a recorder: (caption, text).
using ObslugaKomunikatu = std::function<void(const QString& caption, const QString& text)>;
void UstawObslugeKomunikatow(ObslugaKomunikatu handler);

// Runs an event handler; whatever it throws goes to the central report.
template <class F>
void Bezpiecznie(F&& handler) {
    try {
        handler();
    } catch (...) {
        ZglosWyjatek(std::current_exception());
    }
}
