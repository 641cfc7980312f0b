#include "BarcodeReader.h"
#include "WindowDriver.h"

#include "preview/LabelFile.h"
#include "surface/Image.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace windowtest;
using testsupport::ReadSymbol;
using testsupport::Symbology;

// The saved label as another program draws it: Qt's PNG reader, rsvg-convert, pdftoppm.
QImage RenderedBySecondProgram(const QString& path, int type, const QString& scratch)
{
    if (type == 4)
        return QImage(path, "PNG");
    QProcess p;
    if (type == 5)
        p.start("rsvg-convert", {"-z", "2", "-o", scratch + ".png", path});
    else
        p.start("pdftoppm", {"-r", "300", "-png", "-singlefile", path, scratch});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QImage(scratch + ".png", "PNG");
}

// Black bands touching both sides: only the label's own quiet zones separate them from the bars.
surface::Image BetweenBlackBands(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    surface::Image out(rgb.width() + 200, rgb.height(), surface::kBlack);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y);
            out.setPixel(100 + x, y, surface::Rgb(std::uint8_t(qRed(p)), std::uint8_t(qGreen(p)), std::uint8_t(qBlue(p))));
        }
    return out;
}

class LabelSave : public WindowTest {
protected:
    void save(const char* item, const QString& path, int type)
    {
        services.choices.push_back({path, type});
        control<QAction>(item)->trigger();
    }
    QTemporaryDir dir;
};

TEST_F(LabelSave, EachLabelTypeOfEachPreviewReadsBackAsTheText)
{
    auto* text = control<QLineEdit>("Text1");
    text->setText("Label 42");
    struct Row {
        const char* item;
        int type;
        const char* name;
        Symbology symbology;
        const char* decoded;
    };
    const Row rows[] = {
        {"mnuSaveImage1", 4, "code128.png", Symbology::Code128, "Label 42"},
        {"mnuSaveImage1", 5, "code128.svg", Symbology::Code128, "Label 42"},
        {"mnuSaveImage1", 6, "code128", Symbology::Code128, "Label 42"}, // no extension added
        {"mnuSaveImage2", 4, "code39.png", Symbology::Code39, "LABEL 42"},
        {"mnuSaveImage2", 5, "code39.gif", Symbology::Code39, "LABEL 42"}, // the type decides
        {"mnuSaveImage2", 6, "code39.pdf", Symbology::Code39, "LABEL 42"},
    };
    for (const int size : {0, 2}) {
        control<QComboBox>("cboBarSize")->setCurrentIndex(size);
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + " size " + std::to_string(size));
            const QString path = dir.path() + "/" + QString::number(size) + r.name;
            services.messages.clear();
            services.opened.clear();
            save(r.item, path, r.type);
            EXPECT_TRUE(services.messages.empty()) << services.messages.back().text.toStdString();
            EXPECT_EQ(services.opened, std::vector<QString>{path});
            const QImage rendered = RenderedBySecondProgram(path, r.type, dir.path() + "/scratch");
            ASSERT_FALSE(rendered.isNull());
            EXPECT_EQ(ReadSymbol(BetweenBlackBands(rendered), r.symbology, 0), r.decoded);
        }
    }
}

TEST_F(LabelSave, CaptionFollowsTheWindowsOptions)
{
    control<QLineEdit>("Text1")->setText("XY 7");
    const QString path = dir.path() + "/caption.svg";
    save("mnuSaveImage1", path, 5);
    QFile shown(path);
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    // The caption in print black: the preview's red is the window's own.
    EXPECT_TRUE(shown.readAll().contains("fill=\"#000000\" xml:space=\"preserve\">XY 7</text>"));

    // The label is the preview's symbol: the box counts from the next redraw on.
    control<QCheckBox>("checkBarCaption")->setChecked(false);
    control<QLineEdit>("Text1")->setText("XY 8");
    save("mnuSaveImage1", path, 5);
    QFile bare(path);
    ASSERT_TRUE(bare.open(QIODevice::ReadOnly));
    EXPECT_FALSE(bare.readAll().contains("<text"));
}

TEST_F(LabelSave, RejectedTextReportsTheEnginesErrorAndWritesNothing)
{
    // Code 128 has no symbol character for an accented letter; Code 39 leaves it out of the bars.
    control<QLineEdit>("Text1")->setText(QString::fromUtf8("caf\u00E9"));
    services.messages.clear();
    const QString path = dir.path() + "/cafe.png";
    save("mnuSaveImage1", path, 4);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text,
              "Error saving file: 54548 - Error(54548):Illegal character for this symbology specified.");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(services.opened.empty());

}

// The Code 39 preview skips a character it has no pattern for but still prints it; a label of
// it would say one thing and scan as another, so every label type refuses it. Lower case is no
// such character: it is drawn, printed and read as upper case.
TEST_F(LabelSave, Code39LabelPrintsOnlyWhatItsBarsCarry)
{
    struct Row {
        const char* text;
        const char* scans; // nullptr: refused
    };
    const Row rows[] = {
        {"caf\u00E9", nullptr}, {"A#B", nullptr}, {"a@b", nullptr}, {"A*B", nullptr}, {"ab-1 $", "AB-1 $"},
    };
    for (const Row& r : rows) {
        for (const int type : {4, 5, 6}) {
            SCOPED_TRACE(std::string(r.text) + " as type " + std::to_string(type));
            control<QLineEdit>("Text1")->setText(QString::fromUtf8(r.text));
            services.messages.clear();
            services.opened.clear();
            const QString path = dir.path() + "/label" + QString::number(type);
            QFile::remove(path);
            save("mnuSaveImage2", path, type);
            if (r.scans) {
                EXPECT_TRUE(services.messages.empty());
                const QImage shown = RenderedBySecondProgram(path, type, path + "-shown");
                EXPECT_EQ(ReadSymbol(BetweenBlackBands(shown), Symbology::Code39, 0), r.scans);
                continue;
            }
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].text,
                      QString("Error saving file: 22 - ") + preview::kCode39NoLabel);
            EXPECT_FALSE(QFile::exists(path));
            EXPECT_TRUE(services.opened.empty());
        }
    }
}

} // namespace
