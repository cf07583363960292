/*
 * Checks the reply envelope from both ends: the builders that make success and error objects, and
 * the reader that unwraps them. A success yields its response value, an error is raised as an
 * exception with its code and message, and a malformed envelope raises a different exception.
 */
#include "system/util/diagnosis/diagnosis_response.h"

#include <gtest/gtest.h>

namespace vemo::system::util::diagnosis {
namespace {

TEST(DiagnosisResponseTest, envelopes_have_the_protocol_form)
{
    Json::Value error = makeDiagnosisErrorResponse("Not Found", "not_found");
    // FastWriter sorts the keys and ends with a newline, so the whole text can be compared.
    EXPECT_EQ(Json::FastWriter().write(error), "{\"error\":{\"code\":\"not_found\",\"message\":\"Not Found\"},\"result\":\"error\"}\n");
    // Without a value the key is absent, not null; the reader below still returns null for it.
    EXPECT_FALSE(makeDiagnosisSuccessResponse().isMember("response"));
    EXPECT_EQ(makeDiagnosisSuccessResponse(Json::Value(3))["response"], Json::Value(3));
}

TEST(DiagnosisResponseTest, reader_returns_the_response_or_raises_the_error)
{
    EXPECT_EQ(readDiagnosisResponse(makeDiagnosisSuccessResponse(Json::Value("x"))), Json::Value("x"));
    EXPECT_TRUE(readDiagnosisResponse(makeDiagnosisSuccessResponse()).isNull());
    try {
        readDiagnosisResponse(makeNotFoundResponse());
        FAIL();
    } catch (const DiagnosisErrorReply& e) {
        EXPECT_EQ(e.code, "not_found");
        EXPECT_STREQ(e.what(), "Not Found");
    }
    Json::Value noResult(Json::objectValue);
    Json::Value otherWord = makeDiagnosisSuccessResponse();
    otherWord["result"] = "ok";
    Json::Value errorWithoutCode = makeNotFoundResponse();
    errorWithoutCode["error"].removeMember("code");
    // A null, an array, a missing or unknown result word and an error without a code are protocol
    // faults, so they raise invalid_argument and not an error reply.
    for (const auto& reply : {Json::Value(), Json::Value(Json::arrayValue), noResult, otherWord, errorWithoutCode})
        EXPECT_THROW(readDiagnosisResponse(reply), std::invalid_argument);
}

} // namespace
} // namespace vemo::system::util::diagnosis
