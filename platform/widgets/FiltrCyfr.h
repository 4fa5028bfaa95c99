#pragma once
// The digit filter of the number edits: a typed character gets through only when it is
// Backspace or a digit 0-9, and only while the text stays within the edit's typing limit.
// Every other typed character is discarded, the control characters of clipboard
// shortcuts (Ctrl+V, Ctrl+C, ...) included. Text set by the program is never limited.
#include <QObject>

class QLineEdit;

class FiltrCyfr : public QObject {
    Q_OBJECT
public:
    // Installs itself on the edit; limit is the most characters typing may leave.
    FiltrCyfr(QLineEdit* edit, int limit);

    // The rule on its own: may this typed character go into the edit?
    static bool Przepusc(QChar typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* FEdit;
    int FLimit;
};
