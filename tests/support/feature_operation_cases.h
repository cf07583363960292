// The table form of feature tests over the scripted client: each case calls
// one feature operation, names the word and "args" the request must carry,
// scripts the reply and expects the operation's result as text. Test thread.
//
//   const std::vector<FeatureOperationCase<P>> cases = {
//       {"getPose", [](P& p) { return text(p.getPose()); }, "getpose", "null", R"({"x":1})", "1,0"},
//   };
//   expectFeatureOperations(*client, provider, cases);
#pragma once

#include "support/json_text.h"
#include "support/scripted_client.h"
#include "support/sdk_outcome.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace pilotdeck::test {

template <typename Feature>
struct FeatureOperationCase {
    const char* name;
    std::function<std::string(Feature&)> call;
    const char* word;
    std::string args;   // JSON text
    const char* reply;  // the reply's "result", JSON text
    const char* result;
};

// One request per case, in order, on a client that has seen none before.
template <typename Feature>
void expectFeatureOperations(ScriptedClient& client, Feature& feature,
                             const std::vector<FeatureOperationCase<Feature>>& cases)
{
    std::size_t sent = client.calls().size();
    for (const FeatureOperationCase<Feature>& c : cases) {
        client.on(c.word, ScriptedClient::reply(parseJson(c.reply)));
        std::string result;
        try {
            result = c.call(feature);
        } catch (const std::exception& error) {
            result = std::string("threw ") + error.what();
        }
        EXPECT_EQ(result, c.result) << c.name;
        const auto calls = client.calls();
        ASSERT_EQ(calls.size(), ++sent) << c.name;
        EXPECT_EQ(calls.back().word, c.word) << c.name;
        EXPECT_EQ(compactJson(calls.back().args), compactJson(c.args.c_str())) << c.name;
    }
}

} // namespace pilotdeck::test
