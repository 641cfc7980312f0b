#include "Program.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using programtest::RunProgram;

void Write(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(StockProgram, WithoutTheDatabaseTheBuiltInSheetsWorkAndAProductSaysWhereToGetIt)
{
    testsupport::TempFolder folder;
    const QString dir = QString::fromStdString(folder.path().string());
    const QStringList none = {"BARCODEGEN_STOCK=" + dir + "/not-installed", "XDG_CONFIG_HOME=" + dir + "/config"};
    const programtest::Result product =
        RunProgram({"--sheet", "Avery L7160", "--xdim", "0.25", "A-1", "-o", "a.pdf"}, dir, {}, {}, none);
    EXPECT_EQ(product.status, 2);
    EXPECT_TRUE(product.err.contains("no label stock database is installed")) << product.err.toStdString();
    EXPECT_TRUE(product.err.contains("apt install glabels-data")) << product.err.toStdString();
    const programtest::Result builtIn =
        RunProgram({"--sheet", "a4-3x7-63.5x38.1", "--xdim", "0.25", "A-1", "-o", "b.pdf"}, dir, {}, {}, none);
    EXPECT_EQ(builtIn.status, 0) << builtIn.err.toStdString();
    EXPECT_TRUE(builtIn.err.isEmpty()) << builtIn.err.toStdString();
    // A search that finds nothing says so, and where the products are.
    const programtest::Result search = RunProgram({"--sheet-list", "avery", "round"}, dir, {}, {}, none);
    EXPECT_EQ(search.status, 0);
    EXPECT_EQ(search.out.toStdString(), "no sheet has every word of 'avery round': no label stock database is "
                                        "installed, only the built-in sheets (the templates of Debian's glabels-data: "
                                        "sudo apt install glabels-data)\n");
}

TEST(StockProgram, AUsersOwnTemplateIsFoundAndABrokenOneIsNamed)
{
    testsupport::TempFolder folder;
    const QString dir = QString::fromStdString(folder.path().string());
    const QString templates = dir + "/config/libglabels/templates";
    ASSERT_TRUE(QDir().mkpath(templates));
    Write(templates + "/shelf.template",
          R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Our Shop" part="Shelf 2" size="A4" _description="Shelf edge strips">
    <Label-rectangle id="0" width="100mm" height="30mm"><Layout nx="2" ny="9" x0="5mm" y0="13.5mm" dx="100mm" dy="30mm"/></Label-rectangle>
  </Template>
</Glabels-templates>
)");
    Write(templates + "/broken.template", "<Glabels-templates><Template brand=\"X\"");
    // A value from a file reaches the terminal escaped: a carriage return would overwrite the line.
    Write(templates + "/paper-sizes.xml", R"(<Glabels-paper-sizes><Paper-size id="A&#13;5" width="0"/></Glabels-paper-sizes>)");
    const QStringList env = {"BARCODEGEN_STOCK=" + dir + "/none", "XDG_CONFIG_HOME=" + dir + "/config"};

    const programtest::Result listed = RunProgram({"--sheet-list", "shop", "SHELF"}, dir, {}, {}, env);
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out.toStdString(),
              "Our Shop Shelf 2  18 labels of 100 x 30 mm on A4 (210 x 297 mm); margins 5 left, 13.5 top; pitch 100 x "
              "30 mm; Shelf edge strips\n");
    EXPECT_TRUE(listed.err.contains("warning: " + templates + "/broken.template:1:")) << listed.err.toStdString();
    EXPECT_TRUE(listed.err.contains("paper-sizes.xml:1: paper size 'A\\x0D5' has no size (left out)\n"))
        << listed.err.toStdString();
    EXPECT_FALSE(listed.err.contains('\r'));

    EXPECT_EQ(RunProgram({"--sheet-list", "shop", "round"}, dir, {}, {}, env).out.toStdString(),
              "no sheet has every word of 'shop round' (--sheet-list alone lists them all)\n");

    const programtest::Result made =
        RunProgram({"--sheet", "our shop shelf 2", "--xdim", "0.25", "A-1", "-o", "shelf.pdf"}, dir, {}, {}, env);
    EXPECT_EQ(made.status, 0) << made.err.toStdString();
    EXPECT_TRUE(QFile::exists(dir + "/shelf.pdf"));
    EXPECT_TRUE(made.err.contains("broken.template")) << made.err.toStdString();
}

} // namespace
