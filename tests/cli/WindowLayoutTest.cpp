#include "Program.h"
#include "WindowDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace windowtest;
using programtest::Bytes;
using programtest::RunProgram;

// A PDF records the second it was made in; two saves a second apart differ only there.
QByteArray WithoutCreationTime(QByteArray bytes)
{
    static const QRegularExpression date(R"(/CreationDate \(D:\d{14}Z\))");
    return QString::fromLatin1(bytes).replace(date, "/CreationDate (D:00000000000000Z)").toLatin1();
}

// The window's Save As and barcodegen, with the same text, options and file type, write the same
// bytes: the preview pictures in the window layout, the labels in the label layout.
class WindowLayout : public WindowTest {
protected:
    struct Look {
        const char* text;
        int size;      // bar-size list index
        int caption;   // 0 below, 1 above, 2 none
        int style;     // text-style list index
    };

    void setLook(const Look& look)
    {
        control<QComboBox>("cboBarSize")->setCurrentIndex(look.size);
        control<QComboBox>("cboTextStyle")->setCurrentIndex(look.style);
        control<QCheckBox>("checkBarCaption")->setChecked(look.caption != 2);
        if (look.caption != 2)
            control<QCheckBox>("chkTextAlignment")->setChecked(look.caption == 0);
        // The caption boxes redraw nothing; the text change does, with everything set.
        control<QLineEdit>("Text1")->setText("");
        control<QLineEdit>("Text1")->setText(look.text);
    }

    QTemporaryDir dir;
};

TEST_F(WindowLayout, SameBytesAsTheWindowsSaveForEachFileType)
{
    const char* sizes[] = {"small", "medium", "large"};
    const char* captions[] = {"below", "above", "none"};
    const char* styles[] = {"bold", "italic", "bolditalic", "underline"};
    const struct {
        int filterIndex;
        const char* format;
        const char* layout;
    } types[] = {{1, "bmp", "window"},
                 {2, "gif", "window"},
                 {3, "gif-transparent", "window"},
                 {4, "png", "label"},
                 {5, "svg", "label"},
                 {6, "pdf", "label"}};
    const Look looks[] = {
        {"www.quillmarsh.co.uk", 1, 0, 0},
        {"Ab 12", 0, 1, 1},
        {"XYZ-789", 2, 2, 2},
        {"under", 1, 0, 3},
        {"Longer-Text-Widens-1", 2, 0, 0},
    };
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const Look& look : looks) {
        setLook(look);
        for (const auto& type : types) {
            for (const int picture : {1, 2}) {
                // barcodegen's Code 39 labels print wide elements 2.5 times the narrow; the
                // window's own label keeps its picture's 2:1.
                if (picture == 2 && std::string(type.layout) == "label")
                    continue;
                SCOPED_TRACE(std::string(look.text) + " " + type.format + " Picture" + std::to_string(picture));
                const QString windowFile = dir.path() + QString("/window%1").arg(++n);
                const QString cliFile = dir.path() + QString("/cli%1").arg(n);
                services.choices.push_back({windowFile, type.filterIndex});
                control<QAction>(picture == 1 ? "mnuSaveImage1" : "mnuSaveImage2")->trigger();
                ASSERT_TRUE(services.messages.empty()) << services.messages.front().text.toStdString();

                QStringList arguments{"--layout", type.layout, "-f", type.format, "--size", sizes[look.size]};
                // The window's Code 128 is code set B: code128b, whose label is the window's too.
                if (picture == 1)
                    arguments << "-s" << "code128b" << "--caption" << captions[look.caption] << "--style"
                              << styles[look.style];
                else
                    arguments << "-s" << "code39";
                arguments << "-o" << cliFile << "--" << look.text;
                const programtest::Result r = RunProgram(arguments, dir.path());
                ASSERT_EQ(r.status, 0) << r.err.toStdString();
                const QByteArray expected = Bytes(windowFile);
                ASSERT_FALSE(expected.isEmpty());
                EXPECT_TRUE(WithoutCreationTime(Bytes(cliFile)) == WithoutCreationTime(expected));
            }
        }
    }
}

} // namespace
