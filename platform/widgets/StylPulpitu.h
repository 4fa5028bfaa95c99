#pragma once
// The style of every window of ours on a scaled desktop. The font resolution already grows
// the fonts and most of the style's measures by the desktop's factor (platform/Srodowisko);
// this style grows what Qt keeps in fixed pixels, as Qt's own scaling would: the padding of
// menu entries and buttons, the standard icons, and the fixed parts of Qt's colour and font
// dialogs. The ruler, drawn by the program itself, keeps counting device pixels.
#include <QProxyStyle>

class StylPulpitu : public QProxyStyle {
    Q_OBJECT
public:
    // base: the style it grows (owned); factor: the desktop's (SkalaUkladu).
    StylPulpitu(QStyle* base, qreal factor);

    qreal Skala() const { return FSkala; }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

private:
    qreal FSkala;
};

// Gives the application this style over its own when factor is not 1; at 1 nothing changes.
void UstawStylPulpitu(qreal factor);
