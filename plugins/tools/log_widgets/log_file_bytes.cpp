#include "tools/log_widgets/log_file_bytes.h"

#include <QIODevice>

namespace vemo::kairon::pilot_deck::log_view {

bool writeAllBytes(QIODevice& device, const std::string& bytes)
{
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = device.write(data, left);
        if (written <= 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

} // namespace vemo::kairon::pilot_deck::log_view
