#include "controls/RUrllabel.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include "platform/Powloka.h"
#include "platform/widgets/RaportBledu.h"

TRUrllabel::TRUrllabel(QWidget* parent) : QLabel(parent) {
    setFontColor(clBlue);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void TRUrllabel::setURL(const QString& value) {
    if (value == FURL) return;
    FURL = value;
}

void TRUrllabel::setMailSubject(const QString& value) {
    if (FUrlType != Mail) {
        PokazKomunikat(QStringLiteral("Must be only on MAIL type"));
        return;
    }
    FMailSubject = value;
}

void TRUrllabel::setFontColor(TColor value) {
    FFontColor = value;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, KolorRGB(value));
    setPalette(pal);
}

QString TRUrllabel::Cel() const {
    switch (FUrlType) {
        case Http:
            return QStringLiteral("http://") + FURL;
        case Mail:
            return QStringLiteral("mailto:") + FURL + QStringLiteral("?Subject=") + FMailSubject;
        case Ftp:
            return QStringLiteral("ftp://") + FURL;
        case Custom:
            return FCustomUrlType + FURL;
    }
    return FURL;
}

void TRUrllabel::Click() {
    OtworzLink(Cel());
}

void TRUrllabel::enterEvent(QEnterEvent* event) {
    if (FDetectMouse) setFontColor(FActiveColor);
    QLabel::enterEvent(event);
    emit OnMouseEnter(this);
}

void TRUrllabel::leaveEvent(QEvent* event) {
    // Back to blue, whatever colour the label had before the mouse came.
    if (FDetectMouse) setFontColor(clBlue);
    QLabel::leaveEvent(event);
    emit OnMouseLeave(this);
}

void TRUrllabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) FWcisniety = true;
    QLabel::mousePressEvent(event);
}

void TRUrllabel::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release of the left button both on the label.
    const bool click = FWcisniety && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) FWcisniety = false;
    QLabel::mouseReleaseEvent(event);
    if (click) Bezpiecznie([this] { Click(); });
}
