/*
 * Decides from the model name which lidars take network settings, and turns text into the numbers
 * those settings need. parseDottedQuad yields four octets or none, and ipConfigOf packs three such
 * groups into one record. No state is kept between calls.
 */
#include "framegrabber/ipconfig/lidar_network_config.h"

#include "framegrabber/lidar/lidar_model.h"

#include <QStringList>

namespace vemo::kairon::pilot_deck {

namespace {

// Family B, series 2, revision 1: the one model of that family with a network port.
constexpr uint8_t networkModelB2 = 113;

uint32_t packed(const Octets& octets)
{
    return uint32_t(octets[0]) | uint32_t(octets[1]) << 8 | uint32_t(octets[2]) << 16 | uint32_t(octets[3]) << 24;
}

} // namespace

bool acceptsDhcp(const QString& model)
{
    return model.startsWith(QStringLiteral("C1"));
}

bool acceptsIpConfig(const QString& model)
{
    return acceptsDhcp(model) || model == LidarModel::name(networkModelB2);
}

boost::optional<Octets> parseDottedQuad(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return boost::none;
    Octets octets{};
    for (int i = 0; i < 4; ++i) {
        const QString& part = parts.at(i);
        // Three characters at most keep toInt far from overflow. The digit test below refuses
        // signs and spaces, which toInt would accept; "010" passes and reads as 10.
        if (part.isEmpty() || part.size() > 3) return boost::none;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return boost::none;
        }
        const int value = part.toInt();
        if (value > 255) return boost::none;
        octets[static_cast<size_t>(i)] = static_cast<uint8_t>(value);
    }
    return octets;
}

LidarIpConfig ipConfigOf(const Octets& address, const Octets& mask, const Octets& gateway)
{
    LidarIpConfig config;
    config.address = packed(address);
    config.mask = packed(mask);
    config.gateway = packed(gateway);
    return config;
}

int portOfLidarName(const QString& name)
{
    bool ok = false;
    // Without a colon the whole name is tried, so "COM3" gives 0.
    const int port = name.split(QLatin1Char(':')).last().toInt(&ok, 10);
    return ok ? port : 0;
}

} // namespace vemo::kairon::pilot_deck
