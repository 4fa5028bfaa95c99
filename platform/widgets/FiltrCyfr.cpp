#include "platform/widgets/FiltrCyfr.h"

#include <QKeyEvent>
#include <QLineEdit>

FiltrCyfr::FiltrCyfr(QLineEdit* edit, int limit) : QObject(edit), FEdit(edit), FLimit(limit) {
    edit->installEventFilter(this);
    // Typing only: the program's own texts must fit whatever their length.
    edit->setMaxLength(32767);
}

bool FiltrCyfr::Przepusc(QChar typed) {
    return typed == QChar(8) || (typed >= u'0' && typed <= u'9');
}

bool FiltrCyfr::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FEdit || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Focus keys move between the edits and are no typing.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    const QString text = key->text();
    if (text.isEmpty()) return false;  // arrows, Home, End: no character is typed
    if (key->key() == Qt::Key_Delete) return false;
    if (text.size() != 1 || !Przepusc(text[0])) return true;
    if (text[0] == QChar(8)) return false;
    const int kept = int(FEdit->text().size() - FEdit->selectedText().size());
    return kept >= FLimit;  // a digit past the limit is not entered
}
