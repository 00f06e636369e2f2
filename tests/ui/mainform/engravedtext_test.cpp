// Disabled labels drawn engraved under Qt's Fusion and Windows styles: the
// shadow colour exactly where the enabled text would be, the highlight colour
// one pixel right of and below it wherever the shadow leaves it visible, and
// nothing else; first on labels of every alignment, then on the about box.
// SPDX-License-Identifier: MIT

#include "engravedtext.h"
#include "mainformtest.h"

#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <memory>
#include <set>
#include <utility>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Glyphs without smoothing: every pixel of the text is in its pen's colour,
// so the highlight and the shadow can be told apart from the background.
void DrawWithoutSmoothing(QLabel& label)
{
    // The font is copied, changed and set back, because a label's font only changes through
    // setFont; NoAntialias keeps glyph edges from blending into in-between colours.
    QFont font = label.font();
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
}

// Renders into an image of exactly the label's size, so two renderings of one label line up pixel
// for pixel. Format_RGB32 carries no alpha, so the comparisons below look only at colour.
QImage Render(QLabel& label)
{
    QImage image(label.size(), QImage::Format_RGB32);
    label.render(&image);
    return image;
}

// The background image must be at least as large as the image. In CheckEngraved both are
// renderings of one label at one size.
Pixels Differing(const QImage& image, const QImage& background)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background.pixel(x, y))
                pixels.emplace(x, y);
    return pixels;
}

// Matches exact RGB values only. A smoothed edge pixel in a blend of two colours would fall
// outside both the shadow set and the highlight set, so the labels are drawn without smoothing.
Pixels InColour(const QImage& image, const QColor& colour)
{
    Pixels pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb())
                pixels.emplace(x, y);
    return pixels;
}

// The pixels one right of and below `ink` that `ink` itself does not cover.
Pixels ShiftedOut(const Pixels& ink, QSize bounds)
{
    Pixels shifted;
    // Example: ink {(3,4),(4,5)} in a 10×10 label. (3,4) shifts to (4,5), which is dropped because
    // it is ink, and (4,5) shifts to (5,6), which is kept, so the result is {(5,6)}. An ink pixel
    // on the last column or row has no shifted place inside the bounds.
    for (const auto& [x, y] : ink)
        if (x + 1 < bounds.width() && y + 1 < bounds.height() && ink.count({x + 1, y + 1}) == 0)
            shifted.emplace(x + 1, y + 1);
    return shifted;
}

// Lists at most eight coordinates, in the set's order (by x, then y), followed by "..." when there
// are more. The count in front is always the full size.
QString Describe(const Pixels& pixels)
{
    QStringList shown;
    for (const auto& [x, y] : pixels) {
        if (shown.size() == 8) {
            shown << QStringLiteral("...");
            break;
        }
        shown << QStringLiteral("(%1,%2)").arg(x).arg(y);
    }
    return QStringLiteral("%1 pixels %2").arg(pixels.size()).arg(shown.join(QLatin1Char(' ')));
}

// Renders `label` enabled and disabled, each beside the same label without
// text, and checks the disabled drawing against the enabled one.
void CheckEngraved(QLabel& label)
{
    // The text and the enabled state are saved here and restored below, so the label leaves the
    // check as it came in.
    const QString text = label.text();
    const bool wasEnabled = label.isEnabled();
    // Each rendering sets both the enabled state and the text first, so no rendering depends on
    // the one before it.
    const auto render = [&](bool enabled, const QString& shown) {
        label.setEnabled(enabled);
        label.setText(shown);
        return Render(label);
    };
    // The enabled text's own pixels: whatever differs between the label with its text and the same
    // label empty. The frame and background cancel out.
    const Pixels ink = Differing(render(true, text), render(true, QString()));
    const QImage disabled = render(false, text);
    // The disabled drawing is later compared against the disabled empty label, not the enabled
    // one. That way any change of background between the two states is not counted as drawn text.
    const QImage disabledBackground = render(false, QString());
    label.setText(text);
    label.setEnabled(wasEnabled);

    const QPalette palette = label.palette();
    // The Active group's Light and Dark are the colours expected for the highlight and the shadow,
    // even though the label is disabled when drawn.
    const QColor light = palette.color(QPalette::Active, QPalette::Light);
    const QColor dark = palette.color(QPalette::Active, QPalette::Dark);
    QVERIFY2(!ink.empty(), "the enabled label draws no text");
    // With equal colours, the shadow and the highlight could not be told apart.
    QVERIFY(light != dark);

    const Pixels shadow = InColour(disabled, dark);
    const Pixels highlight = InColour(disabled, light);
    // The highlight expected is the ink moved one pixel right and down, minus whatever the shadow
    // still covers.
    const Pixels expectedHighlight = ShiftedOut(ink, label.size());
    // This set is empty when every ink pixel sits on the last row or column, or has ink diagonally
    // below it. The highlight comparison would then pass without checking anything.
    QVERIFY2(!expectedHighlight.empty(), "no room for the highlight");
    QVERIFY2(
        shadow == ink,
        qPrintable(
            QStringLiteral("shadow %1, text %2 (%3)").arg(Describe(shadow), Describe(ink), dark.name())));
    QVERIFY2(highlight == expectedHighlight,
             qPrintable(QStringLiteral("highlight %1, expected %2 (%3)")
                            .arg(Describe(highlight), Describe(expectedHighlight), light.name())));
    // Nothing else is drawn: elsewhere the disabled label shows its background.
    Pixels other = Differing(disabled, disabledBackground);
    // What remains after removing the shadow and highlight pixels differs from the background in
    // some other colour. Misplaced shadow or highlight pixels were already caught by the two
    // comparisons above.
    for (const auto& pixel : shadow)
        other.erase(pixel);
    for (const auto& pixel : highlight)
        other.erase(pixel);
    QVERIFY2(other.empty(), qPrintable(QStringLiteral("also drawn: %1").arg(Describe(other))));
}

// Makes `name` the application's style for as long as it lives.
class ApplicationStyle {
public:
    // The previous style is kept by name. The destructor builds a fresh style from that name
    // rather than keeping the old object.
    explicit ApplicationStyle(const QString& name) : FPrevious(QApplication::style()->name())
    {
        QApplication::setStyle(QStyleFactory::create(name));
    }
    ~ApplicationStyle() { QApplication::setStyle(QStyleFactory::create(FPrevious)); }
    // Copying is deleted, since each copy would restore the style once more on destruction.
    ApplicationStyle(const ApplicationStyle&) = delete;
    ApplicationStyle& operator=(const ApplicationStyle&) = delete;

private:
    QString FPrevious;
};

// Each data function adds its rows once for each of these two styles.
const char* const Styles[] = {"Fusion", "Windows"};

// The name of the style a proxy forwards to, in lower case.
QString BaseName(const QStyle* style)
{
    // For a style that is not a QProxyStyle, the cast gives null. The placeholder text returned
    // then can never equal a lower-case style name in the comparisons.
    const auto* proxy = qobject_cast<const QProxyStyle*>(style);
    return proxy == nullptr ? QStringLiteral("(not a proxy)") : proxy->baseStyle()->name().toLower();
}

// A disabled label in a sunken frame, whose look is the style's own.
void MakeFramedLabel(QLabel& label)
{
    label.setText(QStringLiteral("Verzió: 0.1.0.7 béta"));
    // The styled sunken frame makes the drawings of two styles differ.
    // FollowsTheApplicationsNewStyle checks this whenever its two styles differ.
    label.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label.setLineWidth(2);
    label.resize(220, 24);
    label.setEnabled(false);
    DrawWithoutSmoothing(label);
}

} // namespace

class EngravedTextTest : public WindowTest {
    Q_OBJECT

public:
    // The window is not opened for every test here. Tests that need it open it themselves through
    // OpenWindow.
    EngravedTextTest() : WindowTest(OpenBefore::Never) {}

private slots:
    void DisabledTextIsEngravedInPlace_data();
    void DisabledTextIsEngravedInPlace();
    void EnabledTextIsTheStylesOwn_data();
    void EnabledTextIsTheStylesOwn();
    void AboutBoxLabelsAreEngraved_data();
    void AboutBoxLabelsAreEngraved();
    void FollowsTheApplicationsNewStyle_data();
    void FollowsTheApplicationsNewStyle();
    void OutlivesAndIsOutlivedByApplicationStyles();
    void AboutBoxLabelsFollowTheApplicationsNewStyle_data();
    void AboutBoxLabelsFollowTheApplicationsNewStyle();
};

void EngravedTextTest::DisabledTextIsEngravedInPlace_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QSize>("size");
    for (const char* style : Styles) {
        const QString name = QString::fromLatin1(style);
        QTest::addRow("%s: one line, left", style)
            << name << "Verzió: 0.1.0.7 béta" << int(Qt::AlignLeft | Qt::AlignVCenter) << false
            << QSize(220, 20);
        QTest::addRow("%s: one line, right", style)
            << name << "Verzió: 0.1.0.7 béta" << int(Qt::AlignRight | Qt::AlignBottom) << false
            << QSize(220, 24);
        QTest::addRow("%s: wrapped, centred", style)
            << name << "Kelvra, pontszámláló két játékosnak" << int(Qt::AlignHCenter | Qt::AlignTop) << true
            << QSize(120, 60);
        // Right and bottom alignment in a tight box pushes the text against the edges. Ink on the
        // last row or column then has no room for its highlight, and ShiftedOut leaves it out of
        // the expectation.
        QTest::addRow("%s: flush with the bottom right corner", style)
            << name << "Kelvra" << int(Qt::AlignRight | Qt::AlignBottom) << false << QSize(80, 16);
    }
}

void EngravedTextTest::DisabledTextIsEngravedInPlace()
{
    QFETCH(QString, style);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, wordWrap);
    QFETCH(QSize, size);
    // The application style is set before the engraved style is built, because the comparison
    // below expects the engraved style's base to be that application style.
    const ApplicationStyle applicationStyle(style);
    EngravedTextStyle engraved;
    QCOMPARE(engraved.baseStyle()->name().toLower(), style.toLower());

    QLabel label(text);
    // The label is declared after the style, so it is destroyed first and never outlives the style
    // it draws with.
    label.setStyle(&engraved);
    label.setAlignment(Qt::Alignment(alignment));
    label.setWordWrap(wordWrap);
    label.resize(size);
    // Smoothing is turned off after resizing and before any rendering, so every rendering in
    // CheckEngraved uses the unsmoothed font.
    DrawWithoutSmoothing(label);
    CheckEngraved(label);
}

void EngravedTextTest::EnabledTextIsTheStylesOwn_data()
{
    QTest::addColumn<QString>("style");
    for (const char* style : Styles)
        QTest::newRow(style) << QString::fromLatin1(style);
}

void EngravedTextTest::EnabledTextIsTheStylesOwn()
{
    QFETCH(QString, style);
    const ApplicationStyle applicationStyle(style);
    EngravedTextStyle engraved;
    // The plain label draws with the application style itself. An enabled label under the engraved
    // style must render identically to it, pixel for pixel.
    QLabel plain(QStringLiteral("Verzió: 0.1.0.7 béta"));
    plain.resize(220, 17);
    QLabel label(plain.text());
    label.resize(plain.size());
    label.setStyle(&engraved);
    QCOMPARE(Render(label), Render(plain));
}

void EngravedTextTest::AboutBoxLabelsAreEngraved_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text"); // given to a label that has none
    for (const char* style : Styles) {
        const QString name = QString::fromLatin1(style);
        // An empty text keeps the label's own text from the window.
        QTest::addRow("%s: Label6, the version", style) << name << "Label6" << QString();
        QTest::addRow("%s: Label4, the name", style) << name << "Label4" << QString();
        QTest::addRow("%s: Label5, given an address", style) << name << "Label5"
                                                             << "kelvra.example";
    }
}

void EngravedTextTest::AboutBoxLabelsAreEngraved()
{
    QFETCH(QString, style);
    QFETCH(QString, name);
    QFETCH(QString, text);
    const ApplicationStyle applicationStyle(style);
    QString failure;
    // OpenWindow fills the fixture's window and components, and writes its reason into failure
    // when it fails.
    QVERIFY2(OpenWindow(window, c, failure), qPrintable(failure));
    QTest::keyClick(c.EditEx1, Qt::Key_F6); // the settings panel with the about box
    auto* label = qobject_cast<QLabel*>(FindInWindow(*window, name));
    QVERIFY(label != nullptr);
    QVERIFY(label->isVisible());
    // The about box's labels are already disabled, so CheckEngraved sees them drawn engraved.
    QVERIFY(!label->isEnabled());
    if (!text.isEmpty())
        label->setText(text);
    DrawWithoutSmoothing(*label);
    CheckEngraved(*label);
}

void EngravedTextTest::FollowsTheApplicationsNewStyle_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("byName"); // QApplication::setStyle(QString) rather than a style object
    QTest::newRow("Fusion, then Windows") << "Fusion"
                                          << "Windows" << false;
    QTest::newRow("Windows, then Fusion") << "Windows"
                                          << "Fusion" << false;
    QTest::newRow("Fusion, then Windows by name") << "Fusion"
                                                  << "Windows" << true;
    // The same style name built anew checks that the engraved style follows a new style object,
    // not just a new style name.
    QTest::newRow("Fusion, then Fusion anew") << "Fusion"
                                              << "Fusion" << false;
}

void EngravedTextTest::FollowsTheApplicationsNewStyle()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, byName);
    const ApplicationStyle applicationStyle(from);
    EngravedTextStyle engraved;
    QLabel label;
    label.setStyle(&engraved);
    MakeFramedLabel(label);
    const QImage before = Render(label);

    // Both forms of QApplication::setStyle are tried: by name and by a ready-made object.
    if (byName)
        QApplication::setStyle(to);
    else
        QApplication::setStyle(QStyleFactory::create(to));

    // Drawn as a label engraved under the new style from the start.
    EngravedTextStyle fresh;
    // The expected label is built after the change, so its style takes the new application style
    // as its base from the start.
    QLabel expected;
    expected.setStyle(&fresh);
    MakeFramedLabel(expected);
    QCOMPARE(Render(label), Render(expected));
    // Only when the two styles differ must the drawing change.
    if (from != to)
        QVERIFY2(Render(label) != before, "the two styles draw the label alike");
    QCOMPARE(BaseName(&engraved), to.toLower());
}

void EngravedTextTest::OutlivesAndIsOutlivedByApplicationStyles()
{
    const ApplicationStyle applicationStyle(QStringLiteral("Fusion"));
    // The early style lives on the heap so that it can be destroyed in the middle of the test,
    // while the application style keeps changing.
    auto early = std::make_unique<EngravedTextStyle>();
    EngravedTextStyle late;
    QLabel label;
    label.setStyle(&late);
    MakeFramedLabel(label);
    // The QPointer becomes null once the first base style is deleted, which lets the test see when
    // it is freed.
    const QPointer<QStyle> firstBase = late.baseStyle();
    for (const QString name : {"Windows", "Fusion", "Windows"}) {
        QApplication::setStyle(QStyleFactory::create(name));
        QCOMPARE(BaseName(&late), name.toLower());
        QCOMPARE(BaseName(early.get()), name.toLower());
        (void)Render(label);
    }
    // Gone before the application's style changes again: nothing of it is
    // used on the next change.
    early.reset();
    // This change happens after the early style is gone.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(BaseName(&late), QStringLiteral("fusion"));
    // The styles left behind are freed by the event loop.
    QVERIFY(!firstBase.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(firstBase.isNull());
    // InColour counts every Light or Dark pixel in the whole image, frame included. The frame is
    // removed so that only the text's pixels are checked.
    label.setFrameStyle(QFrame::NoFrame);
    CheckEngraved(label);
}

void EngravedTextTest::AboutBoxLabelsFollowTheApplicationsNewStyle_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("Fusion, then Windows") << "Fusion"
                                          << "Windows";
    QTest::newRow("Windows, then Fusion") << "Windows"
                                          << "Fusion";
}

void EngravedTextTest::AboutBoxLabelsFollowTheApplicationsNewStyle()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    const ApplicationStyle applicationStyle(from);
    QString failure;
    QVERIFY2(OpenWindow(window, c, failure), qPrintable(failure));
    QTest::keyClick(c.EditEx1, Qt::Key_F6);
    // The style changes while the window is already open, so the labels must follow the change
    // rather than pick up a style at creation.
    QApplication::setStyle(QStyleFactory::create(to));
    QTest::qWait(0); // the window repaints and frees what it let go
    for (const char* name : {"Label4", "Label5", "Label6"}) {
        auto* label = qobject_cast<QLabel*>(FindInWindow(*window, QString::fromLatin1(name)));
        QVERIFY(label != nullptr);
        // Each label's style must be a proxy whose base now has the new style's name.
        QCOMPARE(BaseName(label->style()), to.toLower());
        QVERIFY(!label->isEnabled());
        if (label->text().isEmpty()) // Label5, the address, has none of its own
            label->setText(QStringLiteral("kelvra.example"));
        // Smoothing is turned off per label, after the style change, just before the check.
        DrawWithoutSmoothing(*label);
        CheckEngraved(*label);
    }
}

KELVRA_MAINFORM_TEST_MAIN(EngravedTextTest)

#include "engravedtext_test.moc"
