// Draws assets/icon.png, the window's icon: an upright battery with the hack's eight
// bars, the lower five lit green and the upper three empty, on a clear background.
// Whole-pixel shapes only, so it needs no fonts and no display.
//
//   draw_icon <output.png>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

constexpr int size = 32;
constexpr QRect terminal{12, 0, 8, 3};
constexpr QRect body{8, 3, 16, 29}; // the outline's outer edge
const QColor outline{24, 26, 28};
const QColor inside{220, 224, 216};
const QColor lit{0, 192, 0}; // the preview's symbol green
const QColor empty{168, 176, 168};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_icon <output.png>\n");
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::NoPen);

    p.fillRect(terminal, outline);
    p.fillRect(body, outline);
    p.fillRect(body.adjusted(2, 2, -2, -2), inside);
    // Bar 0 at the bottom; each bar 2 pixels high with a 1-pixel gap.
    for (int bar = 0; bar < 8; ++bar) {
        const int top = body.bottom() - 3 - 3 * bar - 1;
        p.fillRect(QRect(body.left() + 3, top, body.width() - 6, 2), bar < 5 ? lit : empty);
    }
    p.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "draw_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
