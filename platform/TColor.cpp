#include "platform/TColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The old system's colour indices, mapped to the nearest palette role.
QColor SystemColor(int index) {
    const QPalette pal = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    // clang-format off
    switch (index) {
        case 0: return pal.color(QPalette::Window);            // scroll bar
        case 1: return pal.color(QPalette::Dark);              // desktop background
        case 2: return pal.color(QPalette::Active, QPalette::Highlight);  // active caption
        case 3: return pal.color(QPalette::Inactive, QPalette::Highlight);
        case 4: return pal.color(QPalette::Window);            // menu
        case 5: return pal.color(QPalette::Base);              // window
        case 6: return pal.color(QPalette::Shadow);            // window frame
        case 7: return pal.color(QPalette::WindowText);        // menu text
        case 8: return pal.color(QPalette::Text);              // window text
        case 9: return pal.color(QPalette::Active, QPalette::HighlightedText);  // caption text
        case 10: return pal.color(QPalette::Mid);              // active border
        case 11: return pal.color(QPalette::Mid);              // inactive border
        case 12: return pal.color(QPalette::Dark);             // app workspace
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);           // button face
        case 16: return pal.color(QPalette::Dark);             // button shadow
        case 17: return pal.color(QPalette::Disabled, QPalette::Text);  // grey text
        case 18: return pal.color(QPalette::ButtonText);
        case 19: return pal.color(QPalette::Inactive, QPalette::HighlightedText);
        case 20: return pal.color(QPalette::Light);            // button highlight
        case 21: return pal.color(QPalette::Shadow);           // 3D dark shadow
        case 22: return pal.color(QPalette::Midlight);         // 3D light
        case 23: return pal.color(QPalette::ToolTipText);
        case 24: return pal.color(QPalette::ToolTipBase);
        case 26: return pal.color(QPalette::Link);             // hot light
        case 27: return pal.color(QPalette::Active, QPalette::Highlight);
        case 28: return pal.color(QPalette::Inactive, QPalette::Highlight);
        case 29: return pal.color(QPalette::Highlight);        // menu highlight
        case 30: return pal.color(QPalette::Window);           // menu bar
        default: return QColor(0, 0, 0);
    }
    // clang-format on
}

}  // namespace

QColor KolorRGB(TColor color) {
    const quint32 bits = quint32(color);
    if (bits & 0x80000000u) return SystemColor(int(bits & 0xFFu));
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

TColor ColorFromRGB(const QColor& color) {
    const QColor rgb = color.toRgb();
    return TColor(quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16));
}
