#include "platform/PamiecNapisow.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// The keys are short numbers: FNV-1a is quicker on them than the general string hash.
struct KrotkiHash {
    size_t operator()(const QString& s) const noexcept {
        size_t h = 14695981039346656037ull;
        for (const QChar c : s) h = (h ^ c.unicode()) * 1099511628211ull;
        return h;
    }
};

}  // namespace

// The texts of one font on one kind of device.
struct PamiecNapisow::Napisy {
    QString klucz;
    QString twarz;  // which face the glyph numbers belong to
    std::unordered_map<QString, std::shared_ptr<const Napis>, KrotkiHash> mapa;
};

QString PamiecNapisow::KluczCzcionki(const QPainter& painter) {
    const QFont& f = painter.font();
    const QPaintDevice* d = painter.device();
    return f.toString() + u'|' + f.families().join(u',') + u'|' + QString::number(f.kerning()) +
           u'|' + QString::number(int(f.hintingPreference())) + u'|' +
           QString::number(d ? d->logicalDpiX() : 0) + u'|' +
           QString::number(d ? d->logicalDpiY() : 0);
}

QString PamiecNapisow::OpisTwarzy(const QRawFont& f) {
    return f.familyName() + u'|' + f.styleName() + u'|' + QString::number(f.pixelSize()) + u'|' +
           QString::number(f.weight()) + u'|' + QString::number(int(f.style()));
}

PamiecNapisow::PamiecNapisow(const QString& kluczCzcionki, const QString& opisTwarzy) {
    // A few fonts' texts are kept per thread, the last used first.
    thread_local std::vector<std::shared_ptr<Napisy>> czcionki;
    auto it = std::find_if(czcionki.begin(), czcionki.end(),
                           [&](const auto& n) { return n->klucz == kluczCzcionki; });
    if (it == czcionki.end()) {
        auto n = std::make_shared<Napisy>();
        n->klucz = kluczCzcionki;
        czcionki.insert(czcionki.begin(), std::move(n));
        if (czcionki.size() > kNajwiecejCzcionek) czcionki.pop_back();
    } else {
        std::rotate(czcionki.begin(), it, it + 1);
    }
    FNapisy = czcionki.front();

    // A face that changed under the same request (fonts installed) renumbers glyphs.
    if (!opisTwarzy.isEmpty() && opisTwarzy != FNapisy->twarz) {
        FNapisy->mapa.clear();
        FNapisy->twarz = opisTwarzy;
    }
}

PamiecNapisow::~PamiecNapisow() = default;

std::shared_ptr<const PamiecNapisow::Napis>& PamiecNapisow::Miejsce(const QString& text) {
    return FNapisy->mapa[text];
}

const PamiecNapisow::Napis& PamiecNapisow::Zapamietaj(std::shared_ptr<const Napis>& wpis,
                                                      const QString& text, Napis napis) {
    auto n = std::make_shared<const Napis>(std::move(napis));
    // The new entry is already counted; past the bound only it stays.
    if (FNapisy->mapa.size() > kNajwiecejNapisow) {
        FNapisy->mapa.clear();
        FNapisy->mapa.emplace(text, n);
    } else {
        wpis = n;
    }
    FOstatniTekst = text;
    FOstatni = std::move(n);
    return *FOstatni;
}
