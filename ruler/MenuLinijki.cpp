#include "ruler/MenuLinijki.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>

#include "platform/Akceleratory.h"

namespace {
constexpr char kPodpis[] = "zm_caption";

void Dodaj(QMenu* menu, const QJsonArray& items, const WywolajObsluge& dispatch) {
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        const QString name = item.value(QStringLiteral("name")).toString();
        const QString caption = item.value(QStringLiteral("caption")).toString();
        if (caption == QStringLiteral("-")) {
            QAction* sep = menu->addSeparator();
            sep->setObjectName(name);
            continue;
        }
        if (item.contains(QStringLiteral("items"))) {
            QMenu* sub = menu->addMenu(caption);
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            sub->menuAction()->setProperty(kPodpis, caption);
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub] { NadajAkceleratory(sub); });
            Dodaj(sub, item.value(QStringLiteral("items")).toArray(), dispatch);
            continue;
        }
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        action->setProperty(kPodpis, caption);
        if (item.contains(QStringLiteral("checked"))) {
            action->setCheckable(true);
            action->setChecked(item.value(QStringLiteral("checked")).toBool());
        }
        const QString handler = item.value(QStringLiteral("onClick")).toString();
        QObject::connect(action, &QAction::triggered, action, [action, handler, dispatch] {
            // Qt has already flipped the mark; the handlers own the marks, so undo that.
            if (action->isCheckable()) action->setChecked(!action->isChecked());
            if (dispatch && !handler.isEmpty()) dispatch(handler, action);
        });
    }
}
}  // namespace

QMenu* ZbudujMenu(const QByteArray& tree, QWidget* parent, const WywolajObsluge& dispatch) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("Menu"));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { NadajAkceleratory(menu); });
    Dodaj(menu, QJsonDocument::fromJson(tree).array(), dispatch);
    NadajAkceleratory(menu);
    return menu;
}

QString PodpisPozycji(const QAction* action) {
    return action->property(kPodpis).toString();
}

void NadajAkceleratory(QMenu* level) {
    QStringList captions;
    const QList<QAction*> actions = level->actions();
    for (QAction* a : actions)
        captions << (a->isSeparator() ? QStringLiteral("-") : PodpisPozycji(a));
    const QList<int> chosen = WybierzAkceleratory(captions);
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator()) continue;
        actions[i]->setText(TekstZAkceleratorem(captions[i], chosen[i]));
    }
}
