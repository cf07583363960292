#include "tools/log_widgets/log_file_bytes.h"

namespace vemo::kairon::pilot_deck::log_view {

const char* saveFailureText(FileSave save)
{
    switch (save) {
    case FileSave::saved:
        return nullptr;
    case FileSave::notOpened:
        return "failed to open file";
    case FileSave::notWritten:
        return "failed to write file";
    }
    return nullptr;
}

} // namespace vemo::kairon::pilot_deck::log_view
