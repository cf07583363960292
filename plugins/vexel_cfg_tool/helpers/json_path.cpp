/*
 * Splits dotted paths into member names and walks a JSON tree along them to find, create or remove
 * a value. Lookup and removal check each holder through member() before stepping down, whereas
 * creation relies on JsonCpp adding what is absent.
 */
#include "vexel_cfg_tool/helpers/json_path.h"

namespace vemo::kairon::pilot_deck {
namespace {

const Json::Value* member(const Json::Value& holder, const std::string& name)
{
    // JsonCpp's find accepts only objects and null, so other kinds are turned away first.
    if (!holder.isObject())
        return nullptr;
    return holder.find(name.data(), name.data() + name.size());
}

} // namespace

std::vector<std::string> splitJsonPath(const std::string& path)
{
    std::vector<std::string> components;
    std::string::size_type start = 0;
    while (start < path.size()) {
        const auto dot = path.find('.', start);
        if (dot == std::string::npos) {
            components.push_back(path.substr(start));
            break;
        }
        components.push_back(path.substr(start, dot - start));
        // For "a..b." this yields "a", "" and "b"; start then equals the length, 5, and the loop
        // ends.
        start = dot + 1;
    }
    return components;
}

const Json::Value* jsonValueAtPath(const Json::Value& root, const std::string& path)
{
    const auto components = splitJsonPath(path);
    if (components.empty())
        return nullptr;
    const Json::Value* current = &root;
    for (const auto& name : components) {
        current = member(*current, name);
        if (current == nullptr)
            return nullptr;
    }
    return current;
}

Json::Value& makeJsonValueAtPath(Json::Value& root, const std::string& path)
{
    Json::Value* current = &root;
    for (const auto& name : splitJsonPath(path))
        current = &(*current)[name];
    return *current;
}

bool removeJsonValueAtPath(Json::Value& root, const std::string& path)
{
    auto components = splitJsonPath(path);
    if (components.empty())
        return false;
    const std::string last = components.back();
    components.pop_back();
    Json::Value* holder = &root;
    for (const auto& name : components) {
        // The check must precede operator[], which would create the missing member and so alter
        // the document on a failed removal.
        if (member(*holder, name) == nullptr)
            return false;
        holder = &(*holder)[name];
    }
    if (member(*holder, last) == nullptr)
        return false;
    // Only the last member goes: removing "a.b" from {"a":{"b":1}} leaves {"a":{}}.
    holder->removeMember(last);
    return true;
}

} // namespace vemo::kairon::pilot_deck
