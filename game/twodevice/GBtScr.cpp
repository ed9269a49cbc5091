/*
 * Passes the game's requests on to the world's transport and turns its reports into flags, device
 * list entries and packets for one listener. The reports come from inside Update's Poll call, so
 * what they set off, the packet listener included, runs within that call. NetGameScr learns of the
 * link by reading isConnected and isServer. Awake has to settle `first` before the first Update,
 * as only the copy with it set polls, and Start has to size Buffer before a packet can be taken.
 */
#include "game/twodevice/GBtScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/platform/net/TransportSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/KeyboardMenuScr.h"
#include "game/toolkit/UniScrs.h"
#include "game/twodevice/DeviceBt.h"

#include <algorithm>

namespace holdout {

namespace {
// The distance between two entries of the device list.
constexpr float kDeviceRowHeight = 64;
} // namespace

HOLDOUT_REFLECT(GBtScr) {
    type.Field("uuid", &GBtScr::uuid)
        .Field("BufferSize", &GBtScr::BufferSize)
        .Field("isServer", &GBtScr::isServer)
        .Field("isConnected", &GBtScr::isConnected)
        .Field("isPairFailed", &GBtScr::isPairFailed)
        .Field("first", &GBtScr::first)
        .Field("DeviceObj", &GBtScr::DeviceObj)
        .Field("Content", &GBtScr::Content)
        .Field("BTScrollViewObj", &GBtScr::BTScrollViewObj)
        .Field("CreatedDeviceObj", &GBtScr::CreatedDeviceObj)
        .Field("LogObj", &GBtScr::LogObj)
        .Field("DroppedPackets", &GBtScr::DroppedPackets)
        .Field("FoundDevices", &GBtScr::FoundDevices);
    type.Op("GBt_EnableBluetooth", &GBtScr::GBt_EnableBluetooth)
        .Op("GBt_DisableBluetooth", &GBtScr::GBt_DisableBluetooth)
        .Op("BluetoothDisable", &GBtScr::BluetoothDisable)
        .Op("GBt_ServerCreate", &GBtScr::GBt_ServerCreate)
        .Op("GBt_Find", &GBtScr::GBt_Find)
        .Op("GBt_CancelBT", &GBtScr::GBt_CancelBT)
        .Op("Disconnect", &GBtScr::Disconnect)
        .Op("GBt_OnDeviceFounded", &GBtScr::GBt_OnDeviceFounded)
        .Op("GBt_OnConnected", &GBtScr::GBt_OnConnected)
        .Op("GBt_OnDisconnected", &GBtScr::GBt_OnDisconnected)
        .Op("GBt_OnMessage", &GBtScr::GBt_OnMessage)
        .Op("GBt_Debug", &GBtScr::GBt_Debug);
}

// Returning to the menu brings a second "GBtObj" along; the first one keeps the link.
void GBtScr::Awake() {
    world().DontDestroyOnLoad(&gameObject());
    // The count includes this copy, so 1 means there is no other. On a later copy `first` stays
    // false, which keeps it from polling the transport until it is destroyed.
    if (world().FindObjectsOfType<GBtScr>(true).size() == 1) {
        first = true;
    } else if (!first) {
        world().Destroy(&gameObject());
    }
}

void GBtScr::Start() {
    // BufferSize is read just here, so a later change does not move the packet limit. A negative
    // size gives an empty buffer, which lets no packet with bytes in it through.
    Buffer.assign(static_cast<size_t>(std::max(BufferSize, 0)), 0);
}

// What the transport has to report arrives here, once a frame, on the frame thread.
void GBtScr::Update() {
    if (first) transport().Poll(*this);
}

void GBtScr::LateUpdate() {
    if (first && isConnected && world().sceneLoadPending()) transport().Busy();
}

engine::Transport& GBtScr::transport() {
    return world().RequireSystem<engine::TransportSystem>().transport();
}

void GBtScr::GBt_EnableBluetooth() {
    transport().Enable();
}

void GBtScr::GBt_DisableBluetooth() {
    transport().Disable();
}

void GBtScr::BluetoothDisable() {
    transport().Disable();
}

void GBtScr::GBt_ServerCreate() {
    // The role is set before hosting starts, since NetGameScr copies isServer once, when it sees
    // the connection.
    isServer = true;
    isPairFailed = false;
    transport().Host(uuid);
}

void GBtScr::GBt_Find() {
    transport().Find(uuid);
}

void GBtScr::GBt_CancelBT() {
    transport().Cancel();
}

void GBtScr::ConnectToDevice(const std::string& name, const std::string& address) {
    isPairFailed = false;
    isServer = false;
    transport().Connect(name, address);
}

void GBtScr::Disconnect() {
    // Cleared at once, without waiting for the transport's report, so that NetGameScr sees the
    // link as down at its next Update.
    isConnected = false;
    transport().Disconnect();
}

void GBtScr::GBt_SendMessage(const std::vector<uint8_t>& myarray) {
    transport().Send(myarray, engine::Delivery::Reliable);
}

void GBtScr::SendState(const std::vector<uint8_t>& myarray) {
    transport().Send(myarray, engine::Delivery::Unreliable);
}

void GBtScr::GBt_SetRecieveListener(std::function<void(const std::vector<uint8_t>&)> myMethod) {
    MethodToSend = std::move(myMethod);
}

// A game found again (the same address) keeps its one entry.
void GBtScr::GBt_OnDeviceFounded(const std::string& device) {
    // The text is split at its first line break: "Pad\nA7" gives the name "Pad" and the address
    // "A7". A text without a break is ignored.
    const size_t line = device.find('\n');
    if (line == std::string::npos) return;
    const std::string name = device.substr(0, line), address = device.substr(line + 1);
    engine::GameObject* list = DeviceList();
    if (!list || !DeviceObj) return;
    for (DeviceBt* entry : list->GetComponentsInChildren<DeviceBt>(true))
        if (entry->Address == address) return;
    // Counted before the new entry is made, so it is that entry's place from 0: the third game
    // gets 2 and sits at y = -128.
    const int index = static_cast<int>(list->GetComponentsInChildren<DeviceBt>(true).size());
    engine::GameObject* created = world().Instantiate(*DeviceObj, &list->transform());
    if (auto* rect = created->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {0, -kDeviceRowHeight * static_cast<float>(index)};
    if (auto* entry = created->GetComponent<DeviceBt>()) {
        entry->Name = name;
        entry->Address = address;
    }
    if (engine::GameObject* label = UniScrs::FindObject(created, "DeviceTx"))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = name + "   " + address;
    // The keys of the window reach the games found first, in the order they were found.
    if (auto* menu = list->GetComponentInParent<KeyboardMenuScr>()) {
        // The place is held to the end of Buttons, since an insert past it would be undefined:
        // with index 5 and three buttons the new one goes to place 3.
        const auto at = menu->Buttons.begin() + std::min<std::ptrdiff_t>(index, std::ssize(menu->Buttons));
        menu->Buttons.insert(at, engine::Ref<engine::GameObject>(created));
    }
    CreatedDeviceObj = created;
    FoundDevices += 1;
}

engine::GameObject* GBtScr::DeviceList() {
    if (Content) return Content.get();
    return world().Find("BTContent");
}

void GBtScr::GBt_OnConnected(const std::string&) {
    isConnected = true;
    isPairFailed = false;
}

void GBtScr::GBt_OnDisconnected(const std::string&) {
    isConnected = false;
}

void GBtScr::GBt_OnMessage(const std::string& mess) {
    HandOver(reinterpret_cast<const uint8_t*>(mess.data()), mess.size());
}

void GBtScr::GBt_Debug(const std::string& mess) {
    engine::Log::Info("transport: " + mess);
}

// A packet larger than the receive buffer is no packet of ours: it is dropped and counted.
void GBtScr::HandOver(const uint8_t* bytes, size_t size) {
    // Exactly BufferSize bytes still fit: with 900, a packet of 900 passes and one of 901 is
    // dropped. The check also keeps the copy below within Buffer.
    if (size > Buffer.size()) {
        DroppedPackets += 1;
        return;
    }
    std::copy(bytes, bytes + size, Buffer.begin());
    // Buffer keeps bytes of earlier, longer packets past `size`, so just the first `size` are
    // taken. The listener gets a reference to this array, which the next packet overwrites; it
    // must copy what it wants to keep.
    GetMessArray.assign(Buffer.begin(), Buffer.begin() + static_cast<std::ptrdiff_t>(size));
    if (MethodToSend) MethodToSend(GetMessArray);
}

void GBtScr::DeviceFound(const std::string& name, const std::string& address) {
    GBt_OnDeviceFounded(name + "\n" + address);
}

void GBtScr::Connected(const std::string& device) {
    GBt_OnConnected(device);
}

void GBtScr::ConnectFailed(const std::string&) {
    isPairFailed = true;
}

void GBtScr::Disconnected(const std::string& device) {
    GBt_OnDisconnected(device);
}

void GBtScr::Received(std::span<const uint8_t> packet) {
    HandOver(packet.data(), packet.size());
}

void GBtScr::Debug(const std::string& message) {
    GBt_Debug(message);
}

} // namespace holdout
