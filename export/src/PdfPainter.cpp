#include "Painters.h"

#include "surface/Units.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <cmath>

namespace label {

bool BlankCreationDate(QByteArray& pdf)
{
    const qsizetype start = pdf.indexOf("/CreationDate (");
    if (start < 0)
        return false;
    const qsizetype end = pdf.indexOf(')', start);
    if (end < 0)
        return false;
    pdf.replace(start, end + 1 - start, QByteArray(end + 1 - start, ' '));
    return true;
}

namespace {

// The writer sizes a page in whole points, its content hung from the page's top edge. A printed
// label's size in points is seldom whole: the page is asked a little larger, and its media box
// then cut to the label exactly, from the top left, in the same number of bytes (every offset in
// the cross-reference table stays right).
void CutMediaBox(QByteArray& pdf, double width, double height, int wholeHeight)
{
    const QByteArray key = "/MediaBox [";
    const qsizetype start = pdf.indexOf(key);
    if (start < 0)
        return;
    const qsizetype end = pdf.indexOf(']', start);
    if (end < 0)
        return;
    const qsizetype room = end + 1 - start;
    for (int decimals = 6; decimals >= 0; --decimals) {
        // Cut down, never up, even where the size in points ends within the decimals: a reader
        // that rounds the size in pixels up then meets no extra one.
        const double step = std::pow(10.0, -decimals);
        const double w = std::floor((width - step / 10) / step) * step, h = std::floor((height - step / 10) / step) * step;
        const QByteArray box = key + QByteArray::number(0) + ' ' + QByteArray::number(wholeHeight - h, 'f', decimals) +
                               ' ' + QByteArray::number(w, 'f', decimals) + ' ' + QByteArray::number(wholeHeight) + ']';
        if (box.size() <= room) {
            pdf.replace(start, room, box + QByteArray(room - box.size(), ' '));
            return;
        }
    }
}

// A page of `turnedWidth` by `turnedHeight` units painted by `paint`, one device unit a unit.
template <typename Paint>
std::string PdfPage(int turnedWidth, int turnedHeight, int unitsPerInch, const std::string* title, Paint paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const double width = turnedWidth * 72.0 / unitsPerInch;
    const double height = turnedHeight * 72.0 / unitsPerInch;
    const double wholeWidth = std::ceil(width - 1e-9), wholeHeight = std::ceil(height - 1e-9);
    {
        QPdfWriter writer(&buffer);
        // One device unit a label unit, on a page of the label's size in points.
        writer.setResolution(unitsPerInch);
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(wholeWidth, wholeHeight), QPageSize::Point, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("Barcode Generator"));
        if (title)
            writer.setTitle(QString::fromStdString(*title));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        paint(painter);
        if (!painter.end())
            return {};
    }
    BlankCreationDate(bytes);
    if (width != wholeWidth || height != wholeHeight)
        CutMediaBox(bytes, width, height, int(wholeHeight));
    return bytes.toStdString();
}

// What a scene's document is called: its first text, or its first symbol's readable text.
const std::string* TitleOf(const Scene& scene)
{
    for (const Item& item : scene.items) {
        if (const auto* text = std::get_if<TextItem>(&item.content); text && !text->text.empty())
            return &text->text;
        if (const auto* symbol = std::get_if<SymbolItem>(&item.content); symbol && symbol->label.caption)
            return &symbol->label.caption->text;
    }
    return nullptr;
}

} // namespace

std::string PdfBytes(const Label& label)
{
    const auto [turnedWidth, turnedHeight] = TurnedSize(label);
    return PdfPage(turnedWidth, turnedHeight, label.unitsPerInch, label.caption ? &label.caption->text : nullptr,
                   [&](QPainter& painter) { PaintTurned(painter, label); });
}

std::string PdfBytes(const Scene& scene)
{
    return PdfPage(scene.width, scene.height, scene.unitsPerInch, TitleOf(scene),
                   [&](QPainter& painter) { PaintScene(painter, scene, 1, false); });
}

} // namespace label
