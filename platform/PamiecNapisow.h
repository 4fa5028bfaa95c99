#pragma once
// Texts already measured and shaped, kept between paints: a ruler paints the same numbers
// again and again, and laying one out costs more than drawing it.
//
// What a kept text is valid for:
// - One font on one kind of device. The key (KluczCzcionki) is the painter's font
//   description together with what that description leaves out but shaping depends on:
//   the list of families, kerning, the hinting preference and the device's dots per inch.
//   Painters whose keys are equal share their texts.
// - One face. Installing fonts can hand the same request another face, whose glyph
//   numbers mean other glyphs: when the face (OpisTwarzy) differs from the one the texts
//   were made with, they are all dropped.
// - One thread. Each thread keeps its own texts, so painting in several threads needs no
//   lock. The texts are plain data (glyph numbers and positions, no font engines), so
//   keeping them past the application's fonts is harmless.
// Per thread the texts of the last kNajwiecejCzcionek fonts are kept, the least recently
// used going first, and at most kNajwiecejNapisow texts per font: numbers repeat, anything
// else (any text can be drawn) would grow without end, so past that all are dropped.
//
// One PamiecNapisow serves one canvas: it holds its font's texts and the text answered
// last, asked again at once when a number is measured to place it and then to draw it.
#include <QList>
#include <QPointF>
#include <QString>
#include <cstddef>
#include <memory>
#include <utility>

class QPainter;
class QRawFont;

class PamiecNapisow {
public:
    // A text as its font measures and shapes it. Glyphs are kept only where the text is
    // one run of the font's own face (Glify); anything else is drawn from the text.
    struct Napis {
        int Szerokosc = 0;
        bool Glify = false;
        QList<quint32> Indeksy;
        QList<QPointF> Pozycje;  // relative to the start of the baseline
    };

    static constexpr std::size_t kNajwiecejCzcionek = 4;
    static constexpr std::size_t kNajwiecejNapisow = 4096;

    // Everything about the painter (its font and device) that decides how a text measures
    // and shapes.
    static QString KluczCzcionki(const QPainter& painter);
    // Which face the glyph numbers belong to.
    static QString OpisTwarzy(const QRawFont& twarz);

    // The texts of the font kluczCzcionki in this thread. opisTwarzy names the face that
    // font now resolves to; empty when it is not known, which keeps what is there.
    PamiecNapisow(const QString& kluczCzcionki, const QString& opisTwarzy);
    ~PamiecNapisow();
    PamiecNapisow(const PamiecNapisow&) = delete;
    PamiecNapisow& operator=(const PamiecNapisow&) = delete;

    // The kept text, or the one uloz() makes (a Napis), kept from now on. The answer stays
    // valid until the next call.
    template <typename Uloz>
    const Napis& Znajdz(const QString& text, Uloz&& uloz) {
        if (FOstatni && text == FOstatniTekst) return *FOstatni;
        std::shared_ptr<const Napis>& wpis = Miejsce(text);
        if (!wpis) return Zapamietaj(wpis, text, std::forward<Uloz>(uloz)());
        FOstatniTekst = text;
        FOstatni = wpis;
        return *FOstatni;
    }

private:
    struct Napisy;

    // The map's entry for text, empty when it is new.
    std::shared_ptr<const Napis>& Miejsce(const QString& text);
    const Napis& Zapamietaj(std::shared_ptr<const Napis>& wpis, const QString& text, Napis napis);

    std::shared_ptr<Napisy> FNapisy;
    QString FOstatniTekst;
    std::shared_ptr<const Napis> FOstatni;
};
