#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/net/Transport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace holdout {

// The game's side of the link to another device, on "GBtObj", which lives for the whole run: the
// requests the menus and the controller make of the transport, and what the transport reports
// back (a found game, a connection made, failed or lost, a packet). Received packets go to the
// one listener set with GBt_SetRecieveListener.
class GBtScr : public engine::Behaviour, private engine::TransportListener {
public:
    std::string uuid = "054e7803-abdc-4d80-b1f6-28e9db94c4e5";
    int BufferSize = 900;
    std::vector<uint8_t> Buffer;
    std::function<void(const std::vector<uint8_t>&)> MethodToSend;
    bool isServer = false;
    bool isConnected = false;
    bool isPairFailed = false;
    bool first = false;
    static inline std::string BluetoothAddress;
    engine::Ref<engine::GameObject> DeviceObj;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> BTScrollViewObj;
    engine::Ref<engine::GameObject> CreatedDeviceObj;
    engine::Ref<engine::GameObject> LogObj;
    std::vector<uint8_t> GetMessArray;
    // Packets dropped unread because they were larger than the receive buffer.
    int DroppedPackets = 0;
    // Games found by searches, one entry each in the device list.
    int FoundDevices = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    // A scene load asked for this frame keeps this copy from the link for a while: the other
    // device is told first.
    void LateUpdate() override;

    // --- requests to the transport
    void GBt_EnableBluetooth();
    void GBt_DisableBluetooth();
    void BluetoothDisable();
    void GBt_ServerCreate();
    void GBt_Find();
    void GBt_CancelBT();
    void ConnectToDevice(const std::string& name, const std::string& address);
    void Disconnect();
    void GBt_SendMessage(const std::vector<uint8_t>& myarray);
    // Sends state that the next packet replaces: it may be lost or come late, never holds up others.
    void SendState(const std::vector<uint8_t>& myarray);
    void GBt_SetRecieveListener(std::function<void(const std::vector<uint8_t>&)> myMethod);

    // --- what the transport reports, each with one text
    // A device is its name and its address on two lines.
    void GBt_OnDeviceFounded(const std::string& device);
    void GBt_OnConnected(const std::string& device);
    void GBt_OnDisconnected(const std::string& device);
    // The message's bytes are handed to the receive listener.
    void GBt_OnMessage(const std::string& mess);
    void GBt_Debug(const std::string& mess);

private:
    engine::Transport& transport();
    void HandOver(const uint8_t* bytes, size_t size);
    // The device list's container: Content, or the object "BTContent" of the open device list.
    engine::GameObject* DeviceList();

    void DeviceFound(const std::string& name, const std::string& address) override;
    void Connected(const std::string& device) override;
    void ConnectFailed(const std::string& device) override;
    void Disconnected(const std::string& device) override;
    void Received(std::span<const uint8_t> packet) override;
    void Debug(const std::string& message) override;
};

} // namespace holdout
