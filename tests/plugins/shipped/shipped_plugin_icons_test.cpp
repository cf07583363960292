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

const std::vector<IconRow>& iconTable()
{
    static const auto rows = vemo::kairon::pilot_deck::test::readIconTable(QStringLiteral(PILOTDECK_ICON_TABLE));
    return rows;
}

// Each shipped plug-in id with the owners of the table's rows its build renders.
std::map<QString, QStringList> shippedIconOwners()
{
    std::map<QString, QStringList> owners;
    QFile list(QString::fromStdString(pilotdeck::test::besideTestExecutable("shipped_icon_owners.txt")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) return owners;
    QTextStream in(&list);
    while (!in.atEnd()) {
        QStringList fields = in.readLine().split(' ', Qt::SkipEmptyParts);
        if (fields.size() < 2) continue;
        const QString id = fields.takeFirst();
        owners[id] = fields;
    }
    return owners;
}

TEST(ShippedPluginIcons, every_table_icon_is_where_its_plugin_looks_and_of_its_own_drawing)
{
    const auto shipped = shippedIconOwners();
    ASSERT_GE(shipped.size(), 16u);
    for (const auto& [id, owners] : shipped) {
        SCOPED_TRACE(id.toStdString());
        const auto rows = vemo::kairon::pilot_deck::test::rowsOwnedBy(iconTable(), owners);
        EXPECT_FALSE(rows.empty());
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

// A row whose owner no build takes would leave its image missing unnoticed.
TEST(ShippedPluginIcons, every_row_of_the_table_is_rendered_by_the_host_the_package_or_a_shipped_plugin)
{
    QStringList built{"host", "package"};
    for (const auto& [id, owners] : shippedIconOwners()) built += owners;
    ASSERT_GT(iconTable().size(), 100u) << PILOTDECK_ICON_TABLE;
    for (const IconRow& row : iconTable())
        EXPECT_TRUE(built.contains(row.owner)) << row.owner.toStdString() << " " << row.name.toStdString();
}

// The plug-in manager shows each plug-in by the picture in its own folder.
TEST(ShippedPluginIcons, each_plugin_has_an_avatar_of_its_own)
{
    const QDir root(shippedRoot());
    std::map<QByteArray, QString> owners;
    int plugins = 0;
    for (const QString& id : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!QFile::exists(root.filePath(id + "/plugin.json"))) continue;
        ++plugins;
        SCOPED_TRACE(id.toStdString());
        const QImage avatar = QImage(root.filePath(id + "/res/images/icons/plugin_avatar.png")).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(avatar.isNull());
        EXPECT_EQ(avatar.size(), QSize(48, 48));
        const QByteArray pixels(reinterpret_cast<const char*>(avatar.constBits()), int(avatar.sizeInBytes()));
        const auto [alike, isNew] = owners.emplace(pixels, id);
        EXPECT_TRUE(isNew) << "the same picture as " << alike->second.toStdString();
    }
    EXPECT_EQ(plugins, 19);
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
