// Draws the program's icons, assets/icons/wardtune-<size>.png at the sizes desktops look
// for: an upright battery with the hack's eight bars, the lower five lit green and the
// upper three empty, on a clear background. The 32-pixel drawing is the design; larger
// sizes scale it with every edge on a whole pixel, and 16 pixels, too small for eight bars
// with gaps, shows four. Whole-pixel shapes only, so it needs no fonts and no display.
//
//   draw_icon <output folder> [size...]    (no size given: the desktops' sizes)

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::array sizes{16, 32, 48, 64, 128, 256};

// The design on its 32-unit grid.
constexpr int grid = 32;
constexpr QRect terminal{12, 0, 8, 3};
constexpr QRect body{8, 3, 16, 29}; // the outline's outer edge
constexpr int wall = 2;
const QColor outline{24, 26, 28};
const QColor inside{220, 224, 216};
const QColor lit{0, 192, 0}; // the preview's symbol green
const QColor empty{168, 176, 168};

// A rectangle of the grid at `size` pixels, its edges rounded to whole pixels.
QRect Scaled(double left, double top, double width, double height, int size)
{
    const double unit = double(size) / grid;
    const auto at = [unit](double v) { return int(std::lround(v * unit)); };
    return QRect(QPoint(at(left), at(top)), QPoint(at(left + width) - 1, at(top + height) - 1));
}

QImage Draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    const auto box = [&](const QRect &r) { return Scaled(r.x(), r.y(), r.width(), r.height(), size); };

    p.fillRect(box(terminal), outline);
    p.fillRect(box(body), outline);
    p.fillRect(box(body.adjusted(wall, wall, -wall, -wall)), inside);
    if (size < grid) {
        // Four bars two pixels high with one-pixel gaps, the lower three lit, leaving a
        // column free at each side.
        const QRect inner = box(body.adjusted(wall, wall, -wall, -wall));
        for (int bar = 0; bar < 4; ++bar)
            p.fillRect(QRect(inner.left() + 1, inner.bottom() - 1 - 3 * bar, inner.width() - 2, 2),
                       bar < 3 ? lit : empty);
    } else {
        // Bar 0 at the bottom; each bar 2 units high with a 1-unit gap.
        for (int bar = 0; bar < 8; ++bar) {
            const int top = body.bottom() - 3 - 3 * bar - 1;
            p.fillRect(Scaled(body.left() + 3, top, body.width() - 6, 2, size), bar < 5 ? lit : empty);
        }
    }
    p.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_icon <output folder> [size...]\n");
        return 2;
    }
    // Windows wants other sizes in its .ico than the desktops do.
    std::vector<int> wanted(sizes.begin(), sizes.end());
    if (argc > 2)
        wanted.clear();
    for (int i = 2; i < argc; ++i) {
        char *end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end != '\0' || size < 16 || size > 256) {
            std::fprintf(stderr, "draw_icon: %s is not a size from 16 to 256 pixels\n", argv[i]);
            return 2;
        }
        wanted.push_back(int(size));
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "draw_icon: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const int size : wanted) {
        const QString path = folder.filePath(QStringLiteral("wardtune-%1.png").arg(size));
        if (!Draw(size).save(path, "PNG")) {
            std::fprintf(stderr, "draw_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
