#include "platform/widgets/RaportBledu.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

#include "platform/PolskiQt.h"
#include "platform/Srodowisko.h"
#include "platform/widgets/OknoDialogu.h"

namespace {
QString& Tytul() {
    static QString title;
    return title;
}
ObslugaKomunikatu& Obsluga() {
    static ObslugaKomunikatu handler;
    return handler;
}
ObslugaPytania& ObslugaPyt() {
    static ObslugaPytania handler;
    return handler;
}

// A message box placed by the program's rule rather than over its owner.
class OknoKomunikatu : public QMessageBox {
public:
    OknoKomunikatu(Icon icon, const QString& text)
        : QMessageBox(icon, Tytul(), text, NoButton, WlascicielKomunikatu()) {
        ZapewnijPolskiQt();  // its buttons' texts
        // Modal first: setting the modality resets the window's hints.
        setWindowModality(Qt::ApplicationModal);
        // Above an owner that stays on top: a transient alone would stack it below.
        if (const QWidget* owner = parentWidget();
            owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }

protected:
    void showEvent(QShowEvent* event) override {
        // Qt wraps a box's text at a line of 500 pixels: on a scaled desktop that line grows
        // with the desktop, as with Qt's own scaling, or every text would wrap twice as early.
        const qreal f = SkalaUkladu();
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const bool skalowany = label && f > 1.01 && screen();
        if (skalowany) {
            // Its longest line, as one line when it was one at factor 1.
            int line = 0;
            for (const QString& l : label->text().split(u'\n'))
                line = std::max(line, label->fontMetrics().horizontalAdvance(l) + 1);
            const int limit = std::min(int(500 * f), screen()->availableGeometry().width() * 3 / 4);
            label->setMinimumWidth(std::min(line, limit));
        }
        QMessageBox::showEvent(event);  // sizes the box to its text
        FSkalowany = skalowany;
        Dopasuj();
        if (!event->spontaneous()) {
            UkryjNaPaskuIUtrzymaj(this);
            WysrodkujNaPulpicie(this);
        }
    }

    bool event(QEvent* event) override {
        // Qt sizes a shown box again at each layout request, back within its cap of 1000
        // pixels whatever the factor, and the window manager has framed it by then: a scaled
        // box keeps the size it took as it showed, where it was placed.
        if (FSkalowany && event->type() == QEvent::LayoutRequest) {
            const bool wynik = QDialog::event(event);  // the layout's own work, not Qt's sizing
            Dopasuj();
            return wynik;
        }
        const bool wynik = QMessageBox::event(event);
        const QEvent::Type t = event->type();
        if (t == QEvent::FontChange || t == QEvent::StyleChange || t == QEvent::LanguageChange)
            Dopasuj();
        return wynik;
    }

private:
    // Qt caps a box at 1000 pixels wide whatever the desktop's factor, which cut the longer
    // lines off: the box takes what its text needs, within the screen.
    void Dopasuj() {
        if (!FSkalowany || !layout() || !screen()) return;
        const QRect area = screen()->availableGeometry();
        const int w =
            std::min(std::max(width(), layout()->totalMinimumSize().width()), area.width());
        const int h = std::min(std::max(height(), layout()->hasHeightForWidth()
                                                      ? layout()->totalHeightForWidth(w)
                                                      : layout()->totalMinimumSize().height()),
                               area.height());
        if (w != width() || h != height()) setFixedSize(w, h);
    }

    bool FSkalowany = false;
};

void Pokaz(const QString& text, QMessageBox::Icon icon) {
    if (Obsluga()) {
        Obsluga()(Tytul(), text);
        return;
    }
    OknoKomunikatu box(icon, text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
}  // namespace

void UstawTytulAplikacji(const QString& title) {
    Tytul() = title;
}
QString TytulAplikacji() {
    return Tytul();
}

QString TekstKomunikatu(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') return message + u'.';
    return message;
}

QWidget* WlascicielKomunikatu() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    // Nothing has the focus (another program has it): the program's own visible window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip)
            return w;
    return nullptr;
}

QString TekstWyjatku(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void ZglosBlad(const QString& message) {
    Pokaz(TekstKomunikatu(message), QMessageBox::Critical);
}

void ZglosWyjatek(std::exception_ptr error) {
    ZglosBlad(TekstWyjatku(error));
}

void PokazKomunikat(const QString& text) {
    Pokaz(text, QMessageBox::NoIcon);
}

bool ZglosOdmoweZamkniecia(std::exception_ptr error) {
    const QString text = TekstKomunikatu(TekstWyjatku(error));
    if (ObslugaPyt()) return ObslugaPyt()(Tytul(), text);
    if (Obsluga()) {
        Obsluga()(Tytul(), text);
        return false;
    }
    OknoKomunikatu box(QMessageBox::Critical, text);
    QPushButton* stay = box.addButton(QMessageBox::Ok);
    QPushButton* quit =
        box.addButton(QStringLiteral("&Zakończ bez zapisywania"), QMessageBox::DestructiveRole);
    box.setDefaultButton(stay);
    box.setEscapeButton(stay);
    box.exec();
    return box.clickedButton() == quit;
}

void UstawObslugeKomunikatow(ObslugaKomunikatu handler) {
    Obsluga() = std::move(handler);
}
void UstawObslugePytan(ObslugaPytania handler) {
    ObslugaPyt() = std::move(handler);
}
