#include "platform/widgets/FiltrCyfr.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

FiltrCyfr::FiltrCyfr(QLineEdit* edit, int limit) : QObject(edit), FEdit(edit), FLimit(limit) {
    edit->installEventFilter(this);
    // Typing only: the program's own texts must fit whatever their length.
    edit->setMaxLength(32767);
    edit->setAcceptDrops(false);  // a drop would be typing past both filter and limit
}

bool FiltrCyfr::Przepusc(QChar typed) {
    return typed == QChar(8) || (typed >= u'0' && typed <= u'9');
}

int FiltrCyfr::Miejsce() const {
    const int kept = int(FEdit->text().size() - FEdit->selectedText().size());
    return std::max(0, FLimit - kept);
}

void FiltrCyfr::WklejOgraniczone(bool mouseSelection) {
    if (FEdit->isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text(mouseSelection ? QClipboard::Selection
                                                                           : QClipboard::Clipboard);
    // Only the first line, as a single-line edit takes it.
    const QString text = clip.section(u'\n', 0, 0).remove(u'\r').left(Miejsce());
    if (!text.isEmpty()) FEdit->insert(text);
}

void FiltrCyfr::PokazMenu(const QPoint& globalPos) {
    // The edit's own menu, with its paste bound by the limit. Qt names none of its entries;
    // the paste is found by Qt's own (translated) caption.
    QMenu* menu = FEdit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* a : menu->actions()) {
        if (a->text().section(u'\t', 0, 0) != paste) continue;
        a->setObjectName(QStringLiteral("edit-paste"));
        a->disconnect();
        connect(a, &QAction::triggered, this, [this] { WklejOgraniczone(); });
    }
    menu->popup(globalPos);
}

bool FiltrCyfr::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FEdit) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Shift+Insert pastes without typing a character.
            if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier) {
                WklejOgraniczone();
                return true;
            }
            // Focus keys move between the edits, Escape belongs to the dialog: no typing.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                key->key() == Qt::Key_Escape)
                return false;
            const QString text = key->text();
            if (text.isEmpty()) return false;  // arrows, Home, End: no character is typed
            if (key->key() == Qt::Key_Delete) return false;
            if (text.size() != 1 || !Przepusc(text[0])) return true;
            if (text[0] == QChar(8)) return false;
            return Miejsce() == 0;  // a digit past the limit is not entered
        }
        case QEvent::InputMethod: {
            // Composed text arrives without key presses: it passes the typing rule.
            auto* im = static_cast<QInputMethodEvent*>(event);
            const QString commit = im->commitString();
            if (commit.isEmpty()) return false;
            const bool digits = std::all_of(commit.begin(), commit.end(),
                                            [](QChar c) { return c != QChar(8) && Przepusc(c); });
            if (digits && commit.size() <= Miejsce()) return false;
            QInputMethodEvent clear;  // ends the composition without entering anything
            QCoreApplication::sendEvent(FEdit, &clear);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the mouse selection (X11).
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton) return false;
            const QPoint at = mouse->position().toPoint();
            if (QGuiApplication::clipboard()->supportsSelection() && FEdit->rect().contains(at)) {
                FEdit->deselect();
                FEdit->setCursorPosition(FEdit->cursorPositionAt(at));
                WklejOgraniczone(true);
            }
            return true;
        }
        case QEvent::ContextMenu:
            PokazMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::FocusIn: {
            // QLineEdit selects everything when entered from the keyboard; hand it the focus
            // as from elsewhere, which keeps the caret where it was.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason) {
                QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(FEdit, &plain);
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}
