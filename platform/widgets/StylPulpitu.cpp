#include "platform/widgets/StylPulpitu.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontDialog>
#include <QGraphicsEffect>
#include <QIconEngine>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace {

// How many size computations at 96 dpi are under way (they nest through the style's proxy).
int gPrzy96 = 0;

// A paint device of 96 dpi: font metrics made for it measure text as Qt's own scaling would
// before growing it.
const QImage& Urzadzenie96() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(96 / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

QFont CzcionkaOpcji(const QStyleOption* option, const QWidget* widget) {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
        return item->font;
    return widget ? widget->font() : QApplication::font();
}

// For the length of a size computation, the option measures its text at 96 dpi, and so the
// base style reckons every measure of its own at 96 dpi too.
class Przy96 {
public:
    Przy96(const QStyleOption* option, const QFont& font)
        : FOpcja(const_cast<QStyleOption*>(option)), FZapisane(option->fontMetrics) {
        FOpcja->fontMetrics = QFontMetrics(font, &Urzadzenie96());
        ++gPrzy96;
    }
    ~Przy96() {
        FOpcja->fontMetrics = FZapisane;
        --gPrzy96;
    }
    Przy96(const Przy96&) = delete;
    Przy96& operator=(const Przy96&) = delete;

private:
    QStyleOption* FOpcja;
    QFontMetrics FZapisane;
};

int Wiecej(int v, qreal f) {
    return v < 0 ? v : int(std::ceil(v * f - 0.01));
}
int Mniej(int v, qreal f) {
    return v < 0 ? v : int(std::ceil(v / f - 0.01));
}

// An icon shown as Qt's scaling shows it: the size it has at the unscaled size asked for,
// grown by the factor (from a larger picture of it where the icon has one).
class IkonaPowiekszona : public QIconEngine {
public:
    IkonaPowiekszona(QIcon icon, qreal factor) : FIkona(std::move(icon)), FSkala(factor) {}

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize own = FIkona.actualSize(
            QSize(Mniej(size.width(), FSkala), Mniej(size.height(), FSkala)), mode, state);
        if (own.isEmpty()) return own;
        return QSize(Wiecej(own.width(), FSkala), Wiecej(own.height(), FSkala)).boundedTo(size);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QSize want = actualSize(size, mode, state);
        if (want.isEmpty()) return {};
        QPixmap p = FIkona.pixmap(want, mode, state);
        if (!p.isNull() && p.size() != want)
            p = p.scaled(want, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return p;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap p = pixmap(rect.size(), mode, state);
        const QSize s = p.size().boundedTo(rect.size());
        painter->drawPixmap(
            QRect(rect.x() + (rect.width() - s.width()) / 2,
                  rect.y() + (rect.height() - s.height()) / 2, s.width(), s.height()),
            p);
    }
    QIconEngine* clone() const override { return new IkonaPowiekszona(FIkona, FSkala); }
    QString iconName() override { return FIkona.name(); }

private:
    QIcon FIkona;
    qreal FSkala;
};

// Qt's colour wells draw cells of a fixed pixel size: the well is drawn at its unscaled size
// and shown grown, and the mouse speaks to it in its own, unscaled, pixels.
class PolePowiekszone : public QGraphicsEffect {
public:
    PolePowiekszone(QWidget* well, qreal factor) : QGraphicsEffect(well), FSkala(factor) {}

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap p = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(QRectF(offset, p.size()), p,
                            QRectF(0, 0, p.width() / FSkala, p.height() / FSkala));
    }

private:
    qreal FSkala;
};

class MyszPolaPowiekszonego : public QObject {
public:
    MyszPolaPowiekszonego(QWidget* well, qreal factor)
        : QObject(well), FPole(well), FSkala(factor) {
        well->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != FPole || FWlasne) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: {
                auto* e = static_cast<QMouseEvent*>(event);
                QMouseEvent own(e->type(), e->position() / FSkala, e->scenePosition(),
                                e->globalPosition(), e->button(), e->buttons(), e->modifiers(),
                                e->pointingDevice());
                Przekaz(own, event);
                return true;
            }
            case QEvent::DragMove: {
                auto* e = static_cast<QDragMoveEvent*>(event);
                QDragMoveEvent own((e->position() / FSkala).toPoint(), e->possibleActions(),
                                   e->mimeData(), e->buttons(), e->modifiers());
                Przekaz(own, event);
                e->setDropAction(own.dropAction());
                return true;
            }
            case QEvent::Drop: {
                auto* e = static_cast<QDropEvent*>(event);
                QDropEvent own(e->position() / FSkala, e->possibleActions(), e->mimeData(),
                               e->buttons(), e->modifiers());
                Przekaz(own, event);
                e->setDropAction(own.dropAction());
                return true;
            }
            default:
                return false;
        }
    }

private:
    void Przekaz(QEvent& own, QEvent* original) {
        FWlasne = true;
        QCoreApplication::sendEvent(FPole, &own);
        FWlasne = false;
        original->setAccepted(own.isAccepted());
    }

    QWidget* FPole;
    qreal FSkala;
    bool FWlasne = false;
};

bool Klasa(const QWidget* w, const char* name) {
    return w->inherits(name) || w->inherits((QByteArrayLiteral("QtPrivate::") + name).constData());
}

}  // namespace

StylPulpitu::StylPulpitu(QStyle* base, qreal factor) : QProxyStyle(base), FSkala(factor) {
    // Others may make a style by this name (a proxy of their own): they get the base one.
    if (base) setObjectName(base->objectName());
}

QSize StylPulpitu::sizeFromContents(ContentsType type, const QStyleOption* option,
                                    const QSize& size, const QWidget* widget) const {
    if (!option || gPrzy96 > 0) return QProxyStyle::sizeFromContents(type, option, size, widget);
    // Reckoned at 96 dpi and grown, as with Qt's scaling: the padding the base style adds in
    // fixed pixels (around menu entries, the least width of a button) grows too.
    const Przy96 at96(option, CzcionkaOpcji(option, widget));
    const QSize small(Mniej(size.width(), FSkala), Mniej(size.height(), FSkala));
    const QSize r = QProxyStyle::sizeFromContents(type, option, small, widget);
    return QSize(Wiecej(r.width(), FSkala), Wiecej(r.height(), FSkala));
}

int StylPulpitu::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    // Inside a size reckoned at 96 dpi, a measure asked without an option is at 96 dpi too.
    if (gPrzy96 > 0 && !option) {
        QStyleOption at96;
        at96.fontMetrics =
            QFontMetrics(widget ? widget->font() : QApplication::font(), &Urzadzenie96());
        return QProxyStyle::pixelMetric(metric, &at96, widget);
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QIcon StylPulpitu::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
    const QIcon own = QProxyStyle::standardIcon(icon, option, widget);
    if (own.isNull()) return own;
    return QIcon(new IkonaPowiekszona(own, FSkala));
}

void StylPulpitu::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Qt's colour and font dialogs keep a few parts in fixed pixels; each is grown once.
    static const char kGotowy[] = "zm_powiekszony";
    if (widget->property(kGotowy).toBool()) return;
    if (Klasa(widget, "QWellArray")) {
        widget->setMinimumSize(widget->sizeHint() * FSkala);
        widget->setGraphicsEffect(new PolePowiekszone(widget, FSkala));
        new MyszPolaPowiekszonego(widget, FSkala);
    } else if (Klasa(widget, "QColorPicker")) {
        widget->setFixedSize(widget->sizeHint() * FSkala);
    } else if (Klasa(widget, "QColorLuminancePicker")) {
        widget->setFixedWidth(Wiecej(widget->maximumWidth(), FSkala));
    } else if (Klasa(widget, "QColorShowLabel")) {
        widget->setMinimumWidth(Wiecej(widget->minimumWidth(), FSkala));
    } else if (qobject_cast<QFontDialog*>(widget)) {
        // Its first size is fixed in pixels.
        widget->resize(widget->size() * FSkala);
    } else {
        return;
    }
    widget->setProperty(kGotowy, true);
}

void UstawStylPulpitu(qreal factor) {
    if (std::abs(factor - 1.0) < 0.01) return;
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    if (!base) return;
    QApplication::setStyle(new StylPulpitu(base, factor));
}
