#pragma once
// The application object: the central error handler and the start-up order of the four
// windows.
#include <QApplication>

class Aplikacja : public QApplication {
    Q_OBJECT
public:
    Aplikacja(int& argc, char** argv);
    // Exceptions that escape an event handler end that handler, are reported, and the
    // program carries on.
    bool notify(QObject* receiver, QEvent* event) override;
    int Uruchom();
};
