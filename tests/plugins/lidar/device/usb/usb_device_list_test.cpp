// The USB lidar list and its entries, through the scripted backend.
#include "lidar/device/usb/device_instance.h"
#include "lidar/device/usb/usb_device_list.h"

#include "support/lidar/fake_usb_backend.h"

#include <gtest/gtest.h>

namespace {

using kx::device::usb::UsbDeviceList;
using pilotdeck::test::FakeUsbBackend;

TEST(UsbDeviceList, refresh_without_a_lidar_is_empty_and_counts_every_device)
{
    auto backend = FakeUsbBackend::install();
    backend->addDevice({0x1234, 0x0001, 1, 3});
    // The vendor id alone does not make a lidar: the entries kept elsewhere in these tests have
    // product id 0xF200 as well.
    backend->addDevice({0xFCCF, 0x0001, 1, 4});
    UsbDeviceList list;
    // The return value counts all listed devices, lidar or not, so it must not be taken for the
    // number of entries.
    EXPECT_EQ(list.refresh(), 2);
    EXPECT_TRUE(list.entries().empty());
    EXPECT_EQ(backend->liveReferences(), 0);
}

TEST(UsbDeviceList, refresh_keeps_one_referenced_entry_per_lidar)
{
    auto backend = FakeUsbBackend::install();
    backend->addDevice({0xFCCF, 0xF200, 1, 3});
    backend->addDevice({0x1234, 0x0001, 1, 4});
    backend->addDevice({0xFCCF, 0xF200, 2, 7});
    UsbDeviceList list;
    ASSERT_EQ(list.refresh(), 3);
    ASSERT_EQ(list.entries().size(), 2u);
    // Only the two lidars keep a reference. The one to the device in between has to be given back.
    EXPECT_EQ(backend->liveReferences(), 2);
    EXPECT_EQ(list.find(2, 7), list.entries()[1].get());
    // Bus and address have to match together: bus 2 and address 3 both occur, but on different
    // devices.
    EXPECT_EQ(list.find(2, 3), nullptr);
    // A second refresh replaces the entries rather than adding to them.
    ASSERT_EQ(list.refresh(), 3);
    EXPECT_EQ(list.entries().size(), 2u);
    list.clear();
    EXPECT_EQ(backend->liveReferences(), 0);
}

TEST(UsbDeviceList, a_failing_listing_counts_nothing)
{
    auto backend = FakeUsbBackend::install();
    // A default spec passes as a lidar, so the zero below comes from the failed listing and not
    // from an empty bus.
    backend->addDevice({});
    backend->failListing(-1);
    UsbDeviceList list;
    EXPECT_EQ(list.refresh(), 0);
    EXPECT_TRUE(list.entries().empty());
}

TEST(UsbDeviceEntry, opening_twice_gives_the_same_instance_and_close_releases_it)
{
    auto backend = FakeUsbBackend::install();
    backend->addDevice({});
    UsbDeviceList list;
    list.refresh();
    auto& entry = *list.entries().front();
    auto* instance = entry.open();
    ASSERT_NE(instance, nullptr);
    // The second call returns the instance already open, so the backend sees one open. After close
    // the next call has to open the device again, which brings the count to 2.
    EXPECT_EQ(entry.open(), instance);
    EXPECT_EQ(backend->counts().opens, 1);
    entry.close();
    EXPECT_EQ(backend->counts().closes, 1);
    EXPECT_NE(entry.open(), nullptr);
    EXPECT_EQ(backend->counts().opens, 2);
}

TEST(UsbDeviceEntry, a_copy_holds_its_own_reference_and_starts_closed)
{
    auto backend = FakeUsbBackend::install();
    backend->addDevice({});
    UsbDeviceList list;
    list.refresh();
    list.entries().front()->open();
    // The original is open at this point. Clearing the list closes it once and drops its
    // reference, while the copy has nothing to close and keeps the device referenced.
    auto copy = list.entries().front()->copy();
    EXPECT_EQ(backend->liveReferences(), 2);
    list.clear();
    EXPECT_EQ(backend->counts().closes, 1);
    EXPECT_EQ(backend->liveReferences(), 1);
    EXPECT_EQ(copy->busNumber(), 1);
}

TEST(UsbDeviceEntry, a_device_that_does_not_open_gives_no_instance)
{
    auto backend = FakeUsbBackend::install();
    FakeUsbBackend::DeviceSpec spec;
    // The device is still listed and gets an entry. Only opening it fails, which the caller sees
    // as a null instance.
    spec.opens = false;
    backend->addDevice(spec);
    UsbDeviceList list;
    list.refresh();
    EXPECT_EQ(list.entries().front()->open(), nullptr);
}

} // namespace
