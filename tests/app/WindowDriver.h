#pragma once

#include "MainWindow.h"
#include "RecordingServices.h"

#include "surface/Image.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

// Failures show a QString as its text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Drives the real window the way a user does: keys and mouse presses go through the
// application's event delivery, so the window's filters and the controls' own handling run.
namespace windowtest {

template <class T>
T* Find(QWidget& root, const char* name)
{
    T* w = root.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void PressKey(QWidget* target, int key, const QString& text = {},
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void Type(QWidget* target, const QString& text)
{
    for (const QChar c : text)
        PressKey(target, Qt::Key_unknown, QString(c));
}

inline void Backspace(QWidget* target) { PressKey(target, Qt::Key_Backspace); }

inline void MousePress(QWidget* target, Qt::MouseButton button, QPoint local = {5, 5})
{
    const QPointF global = target->mapToGlobal(QPointF(local));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// The rows of the image that hold at least one pixel of the colour.
inline std::vector<int> RowsWith(const surface::Image& image, surface::Color c)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == c) {
                rows.push_back(y);
                break;
            }
    return rows;
}

inline bool AllPixels(const surface::Image& image, surface::Color c)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != c)
                return false;
    return true;
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
inline double Luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline constexpr QRgb kShownBlack = 0xFF000000, kShownWhite = 0xFFFFFFFF, kShownRed = 0xFFFF0000;

// Pictures as a view shows them (RGB32). The first band of rows holding black: the bars.
inline std::pair<int, int> BarRows(const QImage& image)
{
    int first = -1;
    for (int y = 0; y < image.height(); ++y) {
        bool black = false;
        for (int x = 0; x < image.width() && !black; ++x)
            black = image.pixel(x, y) == kShownBlack;
        if (black && first < 0)
            first = y;
        if (!black && first >= 0)
            return {first, y};
    }
    return {first, image.height()};
}

// Bars and spaces of one row, from the first black pixel to the last; a pixel of any other
// colour fails the row.
inline std::vector<int> Runs(const QImage& image, int y)
{
    int left = 0, right = image.width() - 1;
    while (left < right && image.pixel(left, y) != kShownBlack)
        ++left;
    while (right > left && image.pixel(right, y) != kShownBlack)
        --right;
    std::vector<int> runs;
    for (int x = left; x <= right; ++x) {
        const QRgb p = image.pixel(x, y);
        EXPECT_TRUE(p == kShownBlack || p == kShownWhite) << "column " << x << " is " << std::hex << p;
        if (x == left || p != image.pixel(x - 1, y))
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

// The modules of one row of bars: every bar and space a whole number of the narrowest, and
// none wider than `widest` modules.
inline int ModulesOfRow(const QImage& image, int y, int widest)
{
    const std::vector<int> runs = Runs(image, y);
    if (runs.empty())
        return 0;
    const int module = *std::min_element(runs.begin(), runs.end());
    int modules = 0;
    for (const int run : runs) {
        EXPECT_EQ(run % module, 0) << "a bar or space of " << run << " pixels, module " << module;
        EXPECT_LE(run / module, widest);
        modules += run / module;
    }
    return modules;
}

// A freshly loaded, shown main window with the recording services behind it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<Main>(services);
        window->show();
    }

    template <class T>
    T* control(const char* name) { return Find<T>(*window, name); }

    RecordingServices services;
    std::unique_ptr<Main> window;
};

} // namespace windowtest
