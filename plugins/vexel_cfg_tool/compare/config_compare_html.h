// One side of a comparison as HTML for the compare form: the side's document
// as indented JSON, each line whose comparison code marks it red (differs) or
// green (only on this side). Every text of the documents, member names
// included, is escaped, so the only markup is the renderer's own "<br>",
// "<font color=...>" and "</font>". Any thread; no state.
#pragma once

#include <QString>

#include <json/json.h>

namespace vemo::kairon::pilot_deck {

// "&" "&amp;", ">" "&gt;", "<" "&lt;", '"' "&quot;", "'" "&#39;", blank "&nbsp;",
// line feed and carriage return "<br>", in that order.
QString escapeHtml(const QString& text);

// comparison: the result of compareConfigValues over (left, right); value: this
// side's document. A comparison that is not an object gives the plain escaped JSON.
QString renderComparedSide(const Json::Value& comparison, const Json::Value& value, bool isLeft);

} // namespace vemo::kairon::pilot_deck
