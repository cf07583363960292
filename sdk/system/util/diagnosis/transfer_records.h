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

// The id is signed and its key is "snapshotId", whereas the file handles below use an unsigned
// "id", so the two kinds of handle are not interchangeable on the wire.
struct SnapshotHandle { int32_t snapshotId = 0; };
struct SnapshotSize { uint32_t size = 0; };
// Offset and size are unsigned 32-bit numbers, so a read cannot start beyond 4294967295.
struct SnapshotReadRequest { int32_t snapshotId = 0; uint32_t offset = 0; uint32_t size = 0; };
// The count and the bytes are separate keys, and the record does not check that they agree;
// whoever fills one has to keep the other in step.
struct DataChunk { uint32_t read = 0; std::vector<uint8_t> data; };
struct FileHandle { uint32_t id = 0; };
struct FileHandleSize { uint32_t id = 0; uint32_t size = 0; };
struct FileReadRequest { uint32_t id = 0; uint32_t offset = 0; uint32_t size = 0; };
// A DataChunk with the file's id added, so a reply can be matched to its FileReadRequest.
struct FileReadResponse { uint32_t id = 0; uint32_t read = 0; std::vector<uint8_t> data; };
struct SupportFlag { bool isSupported = false; };
// Here the id is text, unlike the numeric id of FileHandle.
struct NameId { std::string id; };
// The 64-bit size travels as decimal text: 5000000000 is sent as "5000000000".
struct FileInfo { std::string dateStr; std::string timeStr; uint64_t size = 0; };
struct FileInfoList { std::vector<FileInfo> list; };
// Names the file by its whole FileInfo instead of a handle. The offset is 64-bit like FileInfo's
// size, so it reaches all of a 5000000000-byte file, while one read stays within a 32-bit size.
struct FileInfoReadRequest { FileInfo info; uint64_t offset = 0; uint32_t size = 0; };
// Nests the file one level down, under "info", so its JSON differs from that of a bare FileInfo.
struct FileInfoRef { FileInfo info; };
struct AvailableBytes { uint64_t available = 0; };
struct SuccessFlag { bool success = false; };
// The message is written as its own object with "timestamp" and "payload". Only the low 32 bits of
// the timestamp survive the trip: 4294967301 comes back as 5.
struct TopicMessageRecord {
    std::string id;
    std::string topic;
    vemo::message::Message<std::string> message;
    int32_t flags = 0;
};
// Sent as JSON numbers under the one-letter member names, so those letters are part of the format.
struct CoefficientSet { double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0; };

} // namespace vemo::system::util::diagnosis

// A record's table comes before the tables of records that contain it, as FileInfo's does before
// FileInfoList's, because a codec has to be specialized before anything instantiates it.
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::SnapshotHandle, VEMO_DIAGNOSIS_FIELD(snapshotId))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::SnapshotSize, VEMO_DIAGNOSIS_FIELD(size))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::SnapshotReadRequest,
                      VEMO_DIAGNOSIS_FIELD(snapshotId), VEMO_DIAGNOSIS_FIELD(offset), VEMO_DIAGNOSIS_FIELD(size))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::DataChunk,
                      VEMO_DIAGNOSIS_FIELD(read), VEMO_DIAGNOSIS_FIELD(data))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::FileHandle, VEMO_DIAGNOSIS_FIELD(id))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::FileHandleSize,
                      VEMO_DIAGNOSIS_FIELD(id), VEMO_DIAGNOSIS_FIELD(size))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::FileReadRequest,
                      VEMO_DIAGNOSIS_FIELD(id), VEMO_DIAGNOSIS_FIELD(offset), VEMO_DIAGNOSIS_FIELD(size))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::FileReadResponse,
                      VEMO_DIAGNOSIS_FIELD(id), VEMO_DIAGNOSIS_FIELD(read), VEMO_DIAGNOSIS_FIELD(data))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::SupportFlag, VEMO_DIAGNOSIS_FIELD(isSupported))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::NameId, VEMO_DIAGNOSIS_FIELD(id))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::FileInfo,
                      VEMO_DIAGNOSIS_FIELD(dateStr), VEMO_DIAGNOSIS_FIELD(timeStr), VEMO_DIAGNOSIS_FIELD(size))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::FileInfoList, VEMO_DIAGNOSIS_FIELD(list))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::FileInfoReadRequest,
                      VEMO_DIAGNOSIS_FIELD(info), VEMO_DIAGNOSIS_FIELD(offset), VEMO_DIAGNOSIS_FIELD(size))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::FileInfoRef, VEMO_DIAGNOSIS_FIELD(info))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::AvailableBytes, VEMO_DIAGNOSIS_FIELD(available))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::SuccessFlag, VEMO_DIAGNOSIS_FIELD(success))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::TopicMessageRecord,
                      VEMO_DIAGNOSIS_FIELD(id), VEMO_DIAGNOSIS_FIELD(topic), VEMO_DIAGNOSIS_FIELD(message),
                      VEMO_DIAGNOSIS_FIELD(flags))
VEMO_DIAGNOSIS_RECORD(vemo::system::util::diagnosis::CoefficientSet,
                      VEMO_DIAGNOSIS_FIELD(a), VEMO_DIAGNOSIS_FIELD(b), VEMO_DIAGNOSIS_FIELD(c),
                      VEMO_DIAGNOSIS_FIELD(d), VEMO_DIAGNOSIS_FIELD(e), VEMO_DIAGNOSIS_FIELD(f))
