#include "designer/SceneCache.h"

#include <gtest/gtest.h>

namespace {

using document::Mm;

// An edit of one object makes only it again, and what comes out is what the whole label makes.
TEST(SceneCache, OneObjectMadeAgainGivesTheWholeLabelsScene)
{
    document::Document label;
    label.width = Mm(63.5);
    label.height = Mm(38.1);
    document::Text name;
    name.text = "{name}";
    label.objects.push_back({{Mm(3), Mm(2), Mm(57), Mm(9)}, 0, name});
    document::Barcode ean;
    ean.symbology = "ean13";
    ean.data = "{ean}";
    ean.fit = true;
    label.objects.push_back({{Mm(1.5), Mm(13), Mm(40), Mm(22)}, 0, ean});
    label.objects.push_back({{Mm(3), Mm(12), Mm(57), Mm(0)}, 0, document::Line{}});
    document::Text price;
    price.text = "\u00a3{price}";
    price.size = 20;
    label.objects.push_back({{Mm(42), Mm(16), Mm(19), Mm(11)}, 0, price});

    document::Row row;
    row.names = {"name", "ean", "price"};
    row.values = {"Oat milk", "400638133393", "1.49"};
    document::RenderOptions options;
    options.dpi = 600;
    designer::SceneCache cache;
    cache.rebuild(label, row, options);
    ASSERT_EQ(cache.results().size(), 4u);
    EXPECT_FALSE(cache.results()[1].error);

    const struct {
        int object;
        const char* change;
    } edits[] = {{1, "12345"}, {1, "9501101530003"}, {0, "Rye bread"}, {3, "2.10 a loaf"}, {2, ""}};
    for (const auto& e : edits) {
        SCOPED_TRACE(e.change);
        document::Object& object = label.objects[std::size_t(e.object)];
        if (auto* barcode = std::get_if<document::Barcode>(&object.content))
            barcode->data = e.change;
        else if (auto* text = std::get_if<document::Text>(&object.content))
            text->text = e.change;
        else
            object.box.y = Mm(20);
        cache.rebuildObject(label, e.object);
        const document::Built whole = document::BuildScene(label, row, options);
        EXPECT_EQ(cache.scene(), whole.scene);
        ASSERT_EQ(cache.results().size(), whole.objects.size());
        for (std::size_t i = 0; i < whole.objects.size(); ++i) {
            EXPECT_EQ(cache.results()[i].error, whole.objects[i].error) << i;
            EXPECT_EQ(cache.results()[i].warnings, whole.objects[i].warnings) << i;
        }
    }
}

} // namespace
