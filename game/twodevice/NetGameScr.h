#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/twodevice/ClientSync.h"
#include "game/twodevice/NetMessages.h"
#include "game/twodevice/ServerSync.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class GBtScr;
class GeneralScr;

// Two-device play once the link ("GBtObj", beside it) is up: it sets the controller's mode, and
// on the server streams the level to the client and lets the client's player steer hero 2; on the
// client it shows what the server sends, follows the server's level choice and leaves for the
// menu, saying why, when the level ends or the server goes. Every packet received is read with
// the message layouts; one that is not sound is dropped and counted.
class NetGameScr : public engine::Behaviour {
public:
    // The templates a client shows the server's drop boxes and placed items by; a kind is an
    // index into these lists.
    std::vector<engine::Ref<engine::GameObject>> BoxTemplates;
    std::vector<engine::Ref<engine::GameObject>> ItemTemplates;
    // The window that tells why the game went back to the menu (its child "MessageTx" shows it).
    engine::Ref<engine::GameObject> MessageObj;
    // State packets the server sends a second, and input packets the client sends.
    float StateRate = 20;
    float InputRate = 30;
    // Seconds the client shows the result before it leaves for the menu.
    float EndDelay = 5;
    // Packets received that were not sound messages of the game, or not for this side.
    int BadPackets = 0;
    // Why the client's last level ended: "victory", "defeat", "host left", "host gone"; empty
    // while none has.
    std::string LastEnd;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One packet from the other device.
    void Receive(const std::vector<uint8_t>& packet);
    // The client leaves for the menu (a delayed call once its level has ended).
    void LeaveForMenu();

    // The level sync of this side, while there is one.
    ServerSync* server() { return server_.get(); }
    ClientSync* client() { return client_.get(); }

private:
    bool Active() const;
    void LinkUp();
    void LinkDown();
    // Back to one device: the mode, the listener and the level's sync go.
    void Unlink();
    void OnSceneLoaded(const engine::SceneInfo& scene);
    void ServerFrame();
    void ClientFrame();
    void Handle(const net::Message& message);
    void Follow(const net::LevelMsg& m);
    void Select(const net::SelectionMsg& m);
    void End(net::EndReason reason);
    void Send(const net::Message& message, engine::Delivery delivery);
    void SendRaw(const std::vector<uint8_t>& packet, engine::Delivery delivery);
    // Shows the language text `key` in the message window over whatever is on the screen.
    void ShowMessage(const std::string& key);

    engine::Ref<GBtScr> link_;
    engine::Ref<GeneralScr> general_;
    bool linked_ = false;
    bool isServer_ = false;
    int sceneHandler_ = 0;
    std::unique_ptr<ServerSync> server_;
    std::unique_ptr<ClientSync> client_;
    // The server's level has told its end.
    bool endSent_ = false;
    // The client's level has ended; it leaves shortly.
    bool leaving_ = false;
    // The message to show once the menu is up.
    std::optional<std::string> pendingMessage_;
    double nextSelection_ = 0;
};

} // namespace holdout
