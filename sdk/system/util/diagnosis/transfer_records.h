// Records of the diagnosis message library that no server command carries: snapshot
// and file transfer, file lists, flags and coefficients. Plain values with the same
// JSON rules as the command records.
#pragma once

#include "system/message/message.h"
#include "system/util/diagnosis/diagnosis_json.h"
#include "system/util/diagnosis/message_json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemo::system::util::diagnosis {

struct SnapshotHandle { int32_t snapshotId = 0; };
struct SnapshotSize { uint32_t size = 0; };
struct SnapshotReadRequest { int32_t snapshotId = 0; uint32_t offset = 0; uint32_t size = 0; };
struct DataChunk { uint32_t read = 0; std::vector<uint8_t> data; };
struct FileHandle { uint32_t id = 0; };
struct FileHandleSize { uint32_t id = 0; uint32_t size = 0; };
struct FileReadRequest { uint32_t id = 0; uint32_t offset = 0; uint32_t size = 0; };
struct FileReadResponse { uint32_t id = 0; uint32_t read = 0; std::vector<uint8_t> data; };
struct SupportFlag { bool isSupported = false; };
struct NameId { std::string id; };
struct FileInfo { std::string dateStr; std::string timeStr; uint64_t size = 0; };
struct FileInfoList { std::vector<FileInfo> list; };
struct FileInfoReadRequest { FileInfo info; uint64_t offset = 0; uint32_t size = 0; };
struct FileInfoRef { FileInfo info; };
struct AvailableBytes { uint64_t available = 0; };
struct SuccessFlag { bool success = false; };
struct TopicMessageRecord {
    std::string id;
    std::string topic;
    vemo::message::Message<std::string> message;
    int32_t flags = 0;
};
struct CoefficientSet { double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0; };

#define VEMO_DIAGNOSIS_RECORD(record, ...)                                                                   \
    template <>                                                                                              \
    struct RecordFields<record> {                                                                            \
        using R = record;                                                                                    \
        static auto fields() { return std::make_tuple(__VA_ARGS__); }                                        \
    }

VEMO_DIAGNOSIS_RECORD(SnapshotHandle, VEMO_DIAGNOSIS_FIELD(R, snapshotId));
VEMO_DIAGNOSIS_RECORD(SnapshotSize, VEMO_DIAGNOSIS_FIELD(R, size));
VEMO_DIAGNOSIS_RECORD(SnapshotReadRequest, VEMO_DIAGNOSIS_FIELD(R, snapshotId), VEMO_DIAGNOSIS_FIELD(R, offset),
                      VEMO_DIAGNOSIS_FIELD(R, size));
VEMO_DIAGNOSIS_RECORD(DataChunk, VEMO_DIAGNOSIS_FIELD(R, read), VEMO_DIAGNOSIS_FIELD(R, data));
VEMO_DIAGNOSIS_RECORD(FileHandle, VEMO_DIAGNOSIS_FIELD(R, id));
VEMO_DIAGNOSIS_RECORD(FileHandleSize, VEMO_DIAGNOSIS_FIELD(R, id), VEMO_DIAGNOSIS_FIELD(R, size));
VEMO_DIAGNOSIS_RECORD(FileReadRequest, VEMO_DIAGNOSIS_FIELD(R, id), VEMO_DIAGNOSIS_FIELD(R, offset),
                      VEMO_DIAGNOSIS_FIELD(R, size));
VEMO_DIAGNOSIS_RECORD(FileReadResponse, VEMO_DIAGNOSIS_FIELD(R, id), VEMO_DIAGNOSIS_FIELD(R, read),
                      VEMO_DIAGNOSIS_FIELD(R, data));
VEMO_DIAGNOSIS_RECORD(SupportFlag, VEMO_DIAGNOSIS_FIELD(R, isSupported));
VEMO_DIAGNOSIS_RECORD(NameId, VEMO_DIAGNOSIS_FIELD(R, id));
VEMO_DIAGNOSIS_RECORD(FileInfo, VEMO_DIAGNOSIS_FIELD(R, dateStr), VEMO_DIAGNOSIS_FIELD(R, timeStr),
                      VEMO_DIAGNOSIS_FIELD(R, size));
VEMO_DIAGNOSIS_RECORD(FileInfoList, VEMO_DIAGNOSIS_FIELD(R, list));
VEMO_DIAGNOSIS_RECORD(FileInfoReadRequest, VEMO_DIAGNOSIS_FIELD(R, info), VEMO_DIAGNOSIS_FIELD(R, offset),
                      VEMO_DIAGNOSIS_FIELD(R, size));
VEMO_DIAGNOSIS_RECORD(FileInfoRef, VEMO_DIAGNOSIS_FIELD(R, info));
VEMO_DIAGNOSIS_RECORD(AvailableBytes, VEMO_DIAGNOSIS_FIELD(R, available));
VEMO_DIAGNOSIS_RECORD(SuccessFlag, VEMO_DIAGNOSIS_FIELD(R, success));
VEMO_DIAGNOSIS_RECORD(TopicMessageRecord, VEMO_DIAGNOSIS_FIELD(R, id), VEMO_DIAGNOSIS_FIELD(R, topic),
                      VEMO_DIAGNOSIS_FIELD(R, message), VEMO_DIAGNOSIS_FIELD(R, flags));
VEMO_DIAGNOSIS_RECORD(CoefficientSet, VEMO_DIAGNOSIS_FIELD(R, a), VEMO_DIAGNOSIS_FIELD(R, b),
                      VEMO_DIAGNOSIS_FIELD(R, c), VEMO_DIAGNOSIS_FIELD(R, d), VEMO_DIAGNOSIS_FIELD(R, e),
                      VEMO_DIAGNOSIS_FIELD(R, f));

#undef VEMO_DIAGNOSIS_RECORD

} // namespace vemo::system::util::diagnosis
