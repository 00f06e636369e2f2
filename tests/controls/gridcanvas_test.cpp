// The cell canvas draws exactly the pixels of drawing each call as it comes,
// whatever it holds back, drops unseen or measures only once, on screens of
// whole and fractional pixel ratios, antialiased or not.
// SPDX-License-Identifier: MIT

#include "gridcanvas.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTransform>

#include <functional>

using namespace kelvra;

namespace {

// SeeThroughRed has alpha 128, so whatever lies under it must still show.
const QColor Base(Qt::white);
const QColor Pink(255, 236, 236);
const QColor SeeThroughRed(255, 0, 0, 128);
// At odd places, so that at ratios 1.25 and 1.5 its edges fall between
// device pixels.
const QRect Cell(11, 21, 61, 17);

// What a drawing script may do with a canvas.
class Surface {
public:
    virtual ~Surface() = default;
    virtual void SetBrushColor(const QColor& color) = 0;
    virtual void SetBrushStyle(BrushFill style) = 0;
    virtual void SetFont(const QFont& font) = 0;
    virtual void SetFontColor(const QColor& color) = 0;
    virtual void FillRect(const QRect& rect) = 0;
    virtual void TextOut(int X, int Y, const QString& text) = 0;
    virtual void TextRect(const QRect& rect, int X, int Y, const QString& text) = 0;
    virtual QPainter* Painter() = 0;
};

// The canvas under test.
class CanvasSurface final : public Surface {
public:
    // Each call goes on to the canvas unchanged.
    explicit CanvasSurface(GridCanvas& canvas) : FCanvas(canvas) {}
    void SetBrushColor(const QColor& color) override { FCanvas.SetBrushColor(color); }
    void SetBrushStyle(BrushFill style) override { FCanvas.SetBrushStyle(style); }
    void SetFont(const QFont& font) override { FCanvas.SetFont(font); }
    void SetFontColor(const QColor& color) override { FCanvas.SetFontColor(color); }
    void FillRect(const QRect& rect) override { FCanvas.FillRect(rect); }
    void TextOut(int X, int Y, const QString& text) override { FCanvas.TextOut(X, Y, text); }
    void TextRect(const QRect& rect, int X, int Y, const QString& text) override
    {
        FCanvas.TextRect(rect, X, Y, text);
    }
    QPainter* Painter() override { return FCanvas.Painter(); }

private:
    GridCanvas& FCanvas;
};

// Every call drawn at once, straight on the painter.
class PlainSurface final : public Surface {
public:
    // The reference starts with a solid white brush and black text.
    explicit PlainSurface(QPainter& painter) : FPainter(painter) {}
    void SetBrushColor(const QColor& color) override
    {
        // Setting a colour makes the brush solid again, even after bsClear.
        FBrush = color;
        FSolid = true;
    }
    // Only bsSolid fills; every other style leaves fills and text boxes unpainted.
    void SetBrushStyle(BrushFill style) override { FSolid = style == BrushFill::bsSolid; }
    void SetFont(const QFont& font) override { FFont = font; }
    void SetFontColor(const QColor& color) override { FFontColor = color; }
    void FillRect(const QRect& rect) override
    {
        if (FSolid)
            FPainter.fillRect(rect, FBrush);
    }
    void TextOut(int X, int Y, const QString& text) override
    {
        // With a solid brush the text's box is filled first: its advance wide and the font's
        // height tall, from (X, Y); the baseline then sits at Y plus the ascent, so Y is the box's
        // top.
        const QFontMetrics metrics(FFont);
        if (FSolid)
            FPainter.fillRect(QRect(X, Y, metrics.horizontalAdvance(text), metrics.height()), FBrush);
        FPainter.setFont(FFont);
        FPainter.setPen(FFontColor);
        FPainter.drawText(QPoint(X, Y + metrics.ascent()), text);
    }
    void TextRect(const QRect& rect, int X, int Y, const QString& text) override
    {
        // save and restore keep the clip to this text alone; IntersectClip keeps any clip already
        // set.
        FPainter.save();
        FPainter.setClipRect(rect, Qt::IntersectClip);
        TextOut(X, Y, text);
        FPainter.restore();
    }
    QPainter* Painter() override { return &FPainter; }

private:
    QPainter& FPainter;
    QColor FBrush{Qt::white};
    bool FSolid = true;
    QFont FFont;
    QColor FFontColor{Qt::black};
};

using Script = std::function<void(Surface&)>;

// A cell as a grid draws it by default: filled, its text centred and clipped.
void DefaultCell(Surface& s, const QColor& fill, const QString& text)
{
    s.SetBrushColor(fill);
    s.FillRect(Cell);
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(text);
    // The text is centred by halves: for a text 20 pixels wide, X is 11 + 30 - 10 = 31, and it
    // sits 2 pixels below the cell's top.
    s.TextRect(Cell, Cell.left() + Cell.width() / 2 - width / 2, Cell.top() + 2, text);
}

struct Case {
    const char* name;
    Script script;
    // Set on the painter before the canvas gets it.
    qreal opacity = 1.0;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    QTransform transform = QTransform();
};

const std::vector<Case>& Cases()
{
    // Built once; the data and test functions share it and pick a case by its index.
    static const std::vector<Case> cases = {
        {"the default look, then a handler's tint over it",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("140"));
             DefaultCell(s, Pink, QStringLiteral("140"));
         }},
        {"a text spilling out of the cell outlives a fill of the cell",
         [](Surface& s) {
             s.TextOut(Cell.left() - 8, Cell.top(), QStringLiteral("a long line of text"));
             s.SetBrushColor(Pink);
             s.FillRect(Cell);
         }},
        {"a see-through fill hides nothing",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("60"));
             s.SetBrushColor(SeeThroughRed);
             s.FillRect(Cell);
         }},
        {"a fill of part of the cell hides only the part",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("501"));
             s.SetBrushColor(Pink);
             s.FillRect(Cell.adjusted(0, 0, -Cell.width() / 2, 0));
         }},
        {"a second text's box wipes the first text",
         [](Surface& s) {
             DefaultCell(s, Pink, QStringLiteral("888"));
             s.TextOut(Cell.left() + 2, Cell.top() + 2, QStringLiteral("1"));
         }},
        {"a text's box in another colour than the cell",
         [](Surface& s) {
             s.SetBrushColor(Base);
             s.FillRect(Cell);
             s.SetBrushColor(Pink);
             s.TextRect(Cell, Cell.left() + 3, Cell.top() + 2, QStringLiteral("77"));
         }},
        {"texts on a clear brush over each other",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("45"));
             s.SetBrushStyle(BrushFill::bsClear);
             s.SetFontColor(Qt::red);
             s.TextOut(Cell.left() + 5, Cell.top() + 1, QStringLiteral("45"));
             // The clear style is still set here, so this fill must paint nothing.
             s.FillRect(Cell); // a clear brush fills nothing
         }},
        {"a text cut by a cell narrower than it",
         [](Surface& s) {
             const QRect narrow(Cell.left(), Cell.top(), 12, Cell.height());
             s.SetBrushColor(Pink);
             s.FillRect(narrow);
             s.TextRect(narrow, narrow.left(), narrow.top() + 2, QStringLiteral("12345"));
         }},
        {"the painter drawn on directly between two looks",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("26"));
             s.Painter()->fillRect(QRect(Cell.left(), Cell.top(), 4, 4), Qt::blue);
             DefaultCell(s, Pink, QStringLiteral("26"));
             // Both runs must leave the same pen and font on the painter for this text to match.
             s.Painter()->drawText(QPoint(Cell.left(), Cell.bottom() + 12),
                                   QStringLiteral("pen and font as left"));
         }},
        {"a bold font, then the grid's",
         [](Surface& s) {
             QFont bold = QApplication::font();
             bold.setBold(true);
             s.SetFont(bold);
             DefaultCell(s, Base, QStringLiteral("180"));
             s.SetFont(QApplication::font());
             DefaultCell(s, Pink, QStringLiteral("180"));
         }},
        {"the default look on a half-transparent painter",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("140"));
             DefaultCell(s, Pink, QStringLiteral("140"));
         },
         0.5},
        {"the default look on a painter that multiplies",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("140"));
             DefaultCell(s, Pink, QStringLiteral("140"));
         },
         1.0, QPainter::CompositionMode_Multiply},
        {"the default look on a painter moved by half a pixel",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("140"));
             DefaultCell(s, Pink, QStringLiteral("140"));
         },
         1.0, QPainter::CompositionMode_SourceOver, QTransform::fromTranslate(0.5, 0.5)},
        {"the default look on a painter that scales",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("140"));
             DefaultCell(s, Pink, QStringLiteral("140"));
         },
         1.0, QPainter::CompositionMode_SourceOver, QTransform::fromScale(1.3, 0.9)},
        {"the default look on a painter that turns",
         [](Surface& s) {
             DefaultCell(s, Base, QStringLiteral("140"));
             DefaultCell(s, Pink, QStringLiteral("140"));
         },
         1.0, QPainter::CompositionMode_SourceOver, QTransform().rotate(3)},
        {"a text's box flush with the cell's corner",
         [](Surface& s) {
             s.SetBrushColor(Pink);
             s.FillRect(Cell);
             s.TextRect(Cell, Cell.left(), Cell.top(), QStringLiteral("7"));
             s.SetBrushColor(Base);
             // A second text's box in Base, 20 pixels in, over the pink fill and the first text's
             // box.
             s.TextRect(Cell, Cell.left() + 20, Cell.top(), QStringLiteral("7"));
         }},
    };
    return cases;
}

// The painters a grid may be handed: screens of whole and fractional device
// pixel ratios, drawn with and without antialiasing.
struct Device {
    qreal ratio;
    bool antialiased;
};

// Every case runs on all eight devices: 16 cases give 128 data rows.
const Device Devices[] = {{1.0, false}, {1.0, true}, {1.25, false}, {1.25, true},
                          {1.5, false}, {1.5, true}, {2.0, false},  {2.0, true}};

// A picture of the script drawn on a grey ground through `draw`, 120 by 60
// device-independent pixels.
QImage Drawn(const Case& c, const Device& device, const std::function<void(QPainter&)>& draw)
{
    // The image is sized in device pixels, at ratio 1.25 150 by 75; the device pixel ratio keeps
    // the painter's coordinates at 120 by 60.
    QImage image(qRound(120 * device.ratio), qRound(60 * device.ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(device.ratio);
    // A grey ground makes white fills and untouched pixels differ.
    image.fill(Qt::gray);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, device.antialiased);
    painter.setFont(QApplication::font());
    painter.setOpacity(c.opacity);
    painter.setCompositionMode(c.mode);
    painter.setTransform(c.transform);
    draw(painter);
    // The painter ends before the image is returned, so the picture is complete.
    painter.end();
    return image;
}

} // namespace

class GridCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void DrawsThePixelsOfEachCallAsItComes_data();
    void DrawsThePixelsOfEachCallAsItComes();
    void DrawsNothingWithoutAPainter();
    void MeasuresTextsAsTheFontDoes();
};

void GridCanvasTest::DrawsThePixelsOfEachCallAsItComes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("antialiased");
    // Each row is named after its case, ratio and antialiasing.
    for (std::size_t i = 0; i < Cases().size(); ++i)
        for (const Device& device : Devices)
            QTest::addRow("%s, ratio %g%s", Cases()[i].name, device.ratio,
                          device.antialiased ? ", antialiased" : "")
                << static_cast<int>(i) << device.ratio << device.antialiased;
}

void GridCanvasTest::DrawsThePixelsOfEachCallAsItComes()
{
    QFETCH(int, index);
    QFETCH(qreal, ratio);
    QFETCH(bool, antialiased);
    const Case& c = Cases()[static_cast<std::size_t>(index)];
    const Device device{ratio, antialiased};
    GridCanvas canvas;
    // Both runs start from the application's font, as the reference does below.
    canvas.SetFont(QApplication::font());
    const QImage actual = Drawn(c, device, [&](QPainter& painter) {
        canvas.Attach(&painter, false);
        CanvasSurface surface(canvas);
        c.script(surface);
        // Detach comes before Drawn ends the painter, so whatever the canvas still holds must
        // reach the image by then.
        canvas.Detach();
    });
    const QImage expected = Drawn(c, device, [&](QPainter& painter) {
        PlainSurface surface(painter);
        surface.SetFont(QApplication::font());
        c.script(surface);
    });
    // QCOMPARE on images checks size, format and every pixel.
    QCOMPARE(actual, expected);
}

void GridCanvasTest::DrawsNothingWithoutAPainter()
{
    GridCanvas canvas;
    // These calls have no painter attached.
    canvas.FillRect(Cell);
    canvas.TextOut(0, 0, QStringLiteral("60"));
    QCOMPARE(canvas.Painter(), nullptr);
    // Nothing was held for a painter attached later either.
    QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::gray);
    QPainter painter(&image);
    // Attaching and detaching with no calls between must leave the grey ground as it was.
    canvas.Attach(&painter, false);
    canvas.Detach();
    painter.end();
    QImage grey(120, 60, QImage::Format_ARGB32_Premultiplied);
    grey.fill(Qt::gray);
    QCOMPARE(image, grey);
}

void GridCanvasTest::MeasuresTextsAsTheFontDoes()
{
    GridCanvas canvas;
    QFont big = QApplication::font();
    big.setPixelSize(40);
    // Going back to the first font, and repeating "1", shows that no measurement is kept from an
    // earlier font or text.
    for (const QFont& font : {QApplication::font(), big, QApplication::font()}) {
        canvas.SetFont(font);
        const QFontMetrics metrics(font);
        for (const QString& text : {QStringLiteral("1"), QStringLiteral("501"), QStringLiteral("1")}) {
            QCOMPARE(canvas.TextWidth(text), metrics.horizontalAdvance(text));
            QCOMPARE(canvas.TextHeight(text), metrics.height());
        }
    }
}

QTEST_MAIN(GridCanvasTest)
#include "gridcanvas_test.moc"
