// The shipped plug-ins' images where each plug-in looks for them: the files in
// its folder, the resources in its library once the host has loaded it; each
// a drawing of its own, and each image a description names at its size.
#include "support/app/icon_table.h"
#include "support/test_executable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QTextStream>

#include <map>
#include <string>
#include <vector>

namespace {

using vemo::kairon::pilot_deck::test::IconRow;

const QString& shippedRoot()
{
    static const QString root = QString::fromStdString(pilotdeck::test::besideTestExecutable(PILOTDECK_SHIPPED_PLUGINS));
    return root;
}

// Each plug-in id with the rows of all its tables.
std::map<QString, std::vector<IconRow>> shippedIconRows()
{
    std::map<QString, std::vector<IconRow>> rows;
    QFile list(QString::fromStdString(pilotdeck::test::besideTestExecutable("shipped_icon_tables.txt")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (fields.size() != 2) continue;
        const auto table = vemo::kairon::pilot_deck::test::readIconTable(fields[1]);
        EXPECT_FALSE(table.empty()) << fields[1].toStdString();
        auto& into = rows[fields[0]];
        into.insert(into.end(), table.begin(), table.end());
    }
    return rows;
}

TEST(ShippedPluginIcons, every_table_icon_is_where_its_plugin_looks_and_of_its_own_drawing)
{
    const auto shipped = shippedIconRows();
    ASSERT_GE(shipped.size(), 16u);
    for (const auto& [id, rows] : shipped) {
        SCOPED_TRACE(id.toStdString());
        const QString folder = shippedRoot() + "/" + id;
        // Loading the library registers its resources, as when the host loads it.
        QLibrary library(folder + "/bin/" + id + ".so");
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        const auto faults = vemo::kairon::pilot_deck::test::iconFaults(rows, [&](const IconRow& row) {
            return QImage(row.name.startsWith(":/") ? row.name : folder + "/" + row.name);
        });
        EXPECT_THAT(faults, testing::IsEmpty());
    }
}

TEST(ShippedPluginIcons, each_image_a_description_names_is_in_its_folder_at_its_size)
{
    const QDir root(shippedRoot());
    int described = 0;
    for (const QString& id : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile description(root.filePath(id + "/plugin.json"));
        if (!description.open(QIODevice::ReadOnly)) continue;
        for (const QJsonValue& icon : QJsonDocument::fromJson(description.readAll())["icons"].toArray()) {
            const QString name = icon["name"].toString();
            SCOPED_TRACE((id + "/" + name).toStdString());
            const QImage image(root.filePath(id + "/" + name));
            EXPECT_EQ(image.size(), QSize(icon["width"].toInt(), icon["height"].toInt()));
            ++described;
        }
    }
    EXPECT_GE(described, 7);
}

} // namespace
