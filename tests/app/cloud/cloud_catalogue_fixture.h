// The cloud fixture with the plug-in catalogue service started beside the
// account service, for tests of catalogue requests. Test thread only.
#pragma once

#include "app/cloud/cloud_fixture.h"
#include "cloud/cloud_plugin_manager_service.h"

namespace vemo::kairon::pilot_deck::test {

class CloudCatalogueFixture : public CloudFixture {
protected:
    CloudCatalogueFixture()
    {
        context.addService(catalogue);
        EXPECT_TRUE(context.startAllServices());
    }

    boost::shared_ptr<CloudPluginManagerService> catalogue =
        CloudPluginManagerService::create(boost::shared_ptr<context::IContext>(&context, [](context::IContext*) {}));
};

} // namespace vemo::kairon::pilot_deck::test
