// The neighbour reports topic's read reply as the restricted-area plug-in gets
// it: the envelope, each message and its reports through the plug-in's
// decoder, then the drawing of one layer update, which must stay within its
// caps. Every input must end in a drawing or a std::exception, never a crash.
#include "areas/schedule_area/neighbor_robots_layer.h"
#include "replying_row_client.h"
#include "robot_platforms/diagnosis/topic_subscription.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vemo::kairon::pilot_deck;
    static pilotdeck::fuzz::ReplyingDiagnosis replies;
    if (!replies.load(data, size)) return 0;
    try {
        vemo::robot_platforms::diagnosis::TopicSubscription<NeighborReportList> subscription(replies.manager, 1);
        const auto messages = boost::make_shared<std::vector<vemo::message::Message<NeighborReportList>>>();
        subscription.read(*messages, 0);
        const auto reports = boost::make_shared<NeighborReports>();
        reports->onReports(messages);
        NeighborDrawing drawing;
        planNeighborDrawing(reports->snapshot(), drawing);
        if (drawing.robots.size() > NeighborRobotsLayer::maxNeighbors ||
            drawing.points.size() > NeighborRobotsLayer::maxPathPoints)
            std::abort();
    } catch (const std::exception&) {
    }
    return 0;
}
