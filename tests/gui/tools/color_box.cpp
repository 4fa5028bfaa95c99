// color_box FILE RRGGBB: the bounding box of all pixels of colour RRGGBB in a binary 8-bit PPM
// (a screenshot), printed as "X Y W H" with the pixel count after it; status 1 when no pixel
// has that colour, 2 when the file cannot be read. A few milliseconds for a 1024x768 screen,
// so a test can poll for a window's colour.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// The next whole number of a PPM header, past blanks and comments.
bool Liczba(std::FILE* f, long& v) {
    int c = std::fgetc(f);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '#') {
        if (c == '#')
            while (c != '\n' && c != EOF) c = std::fgetc(f);
        c = std::fgetc(f);
    }
    if (c < '0' || c > '9') return false;
    v = 0;
    while (c >= '0' && c <= '9' && v < 100000) {
        v = v * 10 + (c - '0');
        c = std::fgetc(f);
    }
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[2]).size() != 6) {
        std::fprintf(stderr, "usage: color_box FILE.ppm RRGGBB\n");
        return 2;
    }
    char* koniec = nullptr;
    const unsigned long kolor = std::strtoul(argv[2], &koniec, 16);
    if (*koniec) {
        std::fprintf(stderr, "color_box: %s is not a colour RRGGBB\n", argv[2]);
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    long w = 0, h = 0, max = 0;
    if (!f || std::fgetc(f) != 'P' || std::fgetc(f) != '6' || !Liczba(f, w) || !Liczba(f, h) ||
        !Liczba(f, max) || max != 255 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "color_box: %s is not a binary 8-bit PPM\n", argv[1]);
        return 2;
    }
    std::vector<unsigned char> px(size_t(w * h * 3));
    const bool cale = std::fread(px.data(), 1, px.size(), f) == px.size();
    std::fclose(f);
    if (!cale) {
        std::fprintf(stderr, "color_box: %s is cut short\n", argv[1]);
        return 2;
    }
    const unsigned char r = (kolor >> 16) & 0xff, g = (kolor >> 8) & 0xff, b = kolor & 0xff;
    long x0 = w, y0 = h, x1 = -1, y1 = -1, n = 0;
    const unsigned char* p = px.data();
    for (long y = 0; y < h; ++y) {
        for (long x = 0; x < w; ++x, p += 3) {
            if (p[0] != r || p[1] != g || p[2] != b) continue;
            if (x < x0) x0 = x;
            if (x > x1) x1 = x;
            if (y < y0) y0 = y;
            y1 = y;
            ++n;
        }
    }
    if (n == 0) return 1;
    std::printf("%ld %ld %ld %ld %ld\n", x0, y0, x1 - x0 + 1, y1 - y0 + 1, n);
    return 0;
}
