#pragma once
// How every number edit of the dialogs behaves, in one place:
// - the digit filter: a typed character gets through only when it is Backspace or a digit
//   0-9, and only while the text stays within the edit's limit; every other typed
//   character is discarded, the control characters of clipboard shortcuts (Ctrl+V, ...)
//   included;
// - text that arrives without typing is bound by the same limit: a paste (Shift+Insert,
//   the edit's own menu, the middle button) is not filtered but cut to the room left; a
//   drop is refused; an input method's text must pass the typing rule;
// - entering the edit from the keyboard (Tab, a shortcut) selects nothing, as a click.
// Text set by the program is never limited.
#include <QObject>
#include <QString>

class QLineEdit;
class QPoint;

class FiltrCyfr : public QObject {
    Q_OBJECT
public:
    // Installs itself on the edit; limit is the most characters typing may leave.
    FiltrCyfr(QLineEdit* edit, int limit);

    // The rule on its own: may this typed character go into the edit?
    static bool Przepusc(QChar typed);

    // Pastes the clipboard (or the mouse selection) as the limit allows.
    void WklejOgraniczone(bool mouseSelection = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Miejsce() const;  // characters the limit still allows in place of the selection
    void PokazMenu(const QPoint& globalPos);

    QLineEdit* FEdit;
    int FLimit;
};
