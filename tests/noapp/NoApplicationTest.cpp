// A program that has created no application: the surface refuses clearly instead of creating one
// (and choosing its platform) behind the program's back. This program has its own main, with no
// application, unlike every other test program.
#include "surface/DeviceContext.h"
#include "surface/PictureSurface.h"
#include "surface/TextMeasure.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The message of the std::logic_error that `make` throws, or "" when it throws nothing.
template <typename Make>
std::string RefusalOf(Make make)
{
    try {
        make();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return {};
}

TEST(NoApplication, SurfaceRefusesUntilTheProgramCreatesAGuiApplication)
{
    ::unsetenv("QT_QPA_PLATFORM");
    surface::Image image(4, 2, surface::kWhite);
    for (const auto& refusal : {RefusalOf([] { surface::PictureSurface("Picture1", 60, 30); }),
                                RefusalOf([&] { surface::DeviceContext dc(image); }),
                                RefusalOf([] { surface::TextMeasure font(surface::DeviceContext::LogFont{}); })}) {
        EXPECT_NE(refusal.find("QGuiApplication"), std::string::npos) << refusal;
    }
    EXPECT_EQ(QCoreApplication::instance(), nullptr) << "no application made for the program";
    EXPECT_EQ(std::getenv("QT_QPA_PLATFORM"), nullptr) << "and no platform chosen for it";

    int argc = 1;
    char name[] = "noapp";
    char* argv[] = {name, nullptr};
    {
        SCOPED_TRACE("an application without a GUI is not enough");
        QCoreApplication core(argc, argv);
        EXPECT_NE(RefusalOf([] { surface::PictureSurface("Picture1", 60, 30); }), "");
    }

    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    surface::PictureSurface made("Picture1", 60, 30);
    EXPECT_EQ(made.pixelWidth(), 4);
    EXPECT_EQ(QCoreApplication::instance(), &app) << "the program's application is the only one";
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
