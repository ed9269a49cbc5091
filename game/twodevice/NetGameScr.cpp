/*
 * Runs two-device play on top of GBtScr: it watches the link, tells the controller which role this
 * device has, and joins the packets to the level's ServerSync or ClientSync. Update compares
 * isConnected with linked_, calls LinkUp or LinkDown on a change, then runs the frame of its side.
 * OnSceneLoaded drops both syncs and builds a new one for a level. Packets go through Receive to
 * Handle, where the server takes input and the client the rest. leaving_ and pendingMessage_ carry
 * the end of a game over to the menu.
 */
#include "game/twodevice/NetGameScr.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "game/shell/GeneralScr.h"
#include "game/shell/ini_get.h"
#include "game/toolkit/UniScrs.h"
#include "game/twodevice/GBtScr.h"
#include "game/waves/GameManagerScr.h"

#include <algorithm>

namespace holdout {

HOLDOUT_REFLECT(NetGameScr) {
    type.Field("BoxTemplates", &NetGameScr::BoxTemplates)
        .Field("ItemTemplates", &NetGameScr::ItemTemplates)
        .Field("MessageObj", &NetGameScr::MessageObj)
        .Field("StateRate", &NetGameScr::StateRate)
        .Field("InputRate", &NetGameScr::InputRate)
        .Field("EndDelay", &NetGameScr::EndDelay)
        .Field("BadPackets", &NetGameScr::BadPackets)
        .Field("LastEnd", &NetGameScr::LastEnd);
    type.Op("LeaveForMenu", &NetGameScr::LeaveForMenu);
}

namespace {
constexpr const char* kMenu = "Main_level";
constexpr double kSelectionEvery = 0.25;
// Language texts of the message window.
constexpr const char* kWonText = "400";
constexpr const char* kLostText = "401";
// The client shows kHostLeftText when the host sent word of leaving, and kHostGoneText when the
// link broke with no end message before it. The server shows kClientGoneText.
constexpr const char* kHostLeftText = "402";
constexpr const char* kHostGoneText = "403";
constexpr const char* kClientGoneText = "404";
} // namespace

// The copy of "GBtObj" a return to the menu brings along is removed by its link; it does nothing.
bool NetGameScr::Active() const {
    return link_ && link_->first;
}

void NetGameScr::Start() {
    link_ = gameObject().GetComponent<GBtScr>();
    general_ = GlobalController(world());
    // GBtScr::Awake has settled `first` by now, so a copy that is to be destroyed stops here and
    // registers no handler.
    if (!Active()) return;
    sceneHandler_ =
        world().AddSceneLoadedHandler([self = engine::Ref<NetGameScr>(this)](const engine::SceneInfo& scene) {
            if (self) self->OnSceneLoaded(scene);
        });
}

void NetGameScr::OnDestroy() {
    if (sceneHandler_) world().RemoveSceneLoadedHandler(sceneHandler_);
}

void NetGameScr::Update() {
    if (!Active() || !general_) return;
    if (link_->isConnected && !linked_) LinkUp();
    if (!link_->isConnected && linked_) LinkDown();
    if (!linked_) return;
    if (isServer_)
        ServerFrame();
    else
        ClientFrame();
}

void NetGameScr::LinkUp() {
    linked_ = true;
    // Copied, since GBtScr's own flag changes as soon as another game is hosted or joined, while
    // LinkDown must still know which side this was.
    isServer_ = link_->isServer;
    // IDScr hands out identities only where both flags are true, so they must be right before a
    // level's objects start.
    general_->isMultiplayer = true;
    general_->isServer = isServer_;
    BadPackets = 0;
    link_->GBt_SetRecieveListener([self = engine::Ref<NetGameScr>(this)](const std::vector<uint8_t>& packet) {
        if (self) self->Receive(packet);
    });
    engine::Log::Info(isServer_ ? "two-device play: a device has joined"
                                : "two-device play: joined the host");
}

// The server plays on alone, a partner taking hero 2 back; the client goes to the menu.
void NetGameScr::LinkDown() {
    Unlink();
    if (isServer_) {
        engine::Log::Info("two-device play: the other device has left");
        // After the level's end the client leaves as it should; no need to say so.
        if (!endSent_ || !GeneralScr::IsLevelScene(world().activeScene().name)) ShowMessage(kClientGoneText);
        return;
    }
    engine::Log::Info("two-device play: the host has gone");
    if (LastEnd.empty() || !leaving_) LastEnd = "host gone";
    if (!leaving_) {
        pendingMessage_ = kHostGoneText;
        LeaveForMenu();
    }
}

void NetGameScr::Unlink() {
    linked_ = false;
    general_->isMultiplayer = false;
    general_->isServer = false;
    link_->GBt_SetRecieveListener(nullptr);
    // A ServerSync still held here belongs to the open level, as each scene load drops it. That
    // level plays on, so the sync is released before it goes.
    if (server_) server_->Release();
    server_.reset();
    client_.reset();
}

void NetGameScr::OnSceneLoaded(const engine::SceneInfo& scene) {
    server_.reset();
    client_.reset();
    if (scene.name == kMenu) {
        leaving_ = false;
        // A client back at the menu has left the game.
        if (linked_ && !isServer_) {
            // Unlink clears linked_ along with the link, so that the next Update does not take the
            // closed connection for a lost host and run LinkDown.
            Unlink();
            link_->Disconnect();
        }
        if (pendingMessage_) ShowMessage(*pendingMessage_);
        pendingMessage_.reset();
        return;
    }
    if (!linked_ || !general_) return;
    const bool level = GeneralScr::IsLevelScene(scene.name);
    if (isServer_) {
        if (!endSent_ && !level) Send(net::EndMsg{net::EndReason::HostLeft}, engine::Delivery::Reliable);
        // Outside a level this is true, so a walk through further scenes sends no second HostLeft;
        // a new level clears it so that its own end can go out.
        endSent_ = !level;
        if (!level) return;
        // The index travels in one byte, so it is held to 0..255: 300 goes as 255 and does not
        // wrap to 44. The level is announced before its ServerSync exists and can send.
        Send(net::LevelMsg{static_cast<uint8_t>(std::clamp(general_->LevelIndex, 0, 255)), scene.name},
             engine::Delivery::Reliable);
        server_ = std::make_unique<ServerSync>(
            world(), *general_, ServerSync::Templates{&BoxTemplates, &ItemTemplates},
            [this](const std::vector<uint8_t>& p, engine::Delivery d) { SendRaw(p, d); }, StateRate);
        return;
    }
    if (level)
        client_ = std::make_unique<ClientSync>(
            world(), *general_, ClientSync::Templates{&BoxTemplates, &ItemTemplates},
            [this](const std::vector<uint8_t>& p, engine::Delivery d) { SendRaw(p, d); }, InputRate);
}

void NetGameScr::ServerFrame() {
    const std::string& scene = world().activeScene().name;
    if (GeneralScr::IsLevelSelectionScene(scene) && world().time().time >= nextSelection_) {
        // A lost packet is made up for by a later one: sent at 10.0 s, the choice goes out again
        // in the first frame from 10.25 s on.
        nextSelection_ = world().time().time + kSelectionEvery;
        Send(net::SelectionMsg{static_cast<uint8_t>(std::clamp(general_->LevelIndex, 0, 255))},
             engine::Delivery::Unreliable);
    }
    if (!server_) return;
    server_->Frame();
    if (endSent_) return;
    engine::GameObject* manager = world().Find("GameManager");
    auto* waves = manager ? manager->GetComponent<GameManagerScr>() : nullptr;
    if (waves && (waves->isWin || waves->isDef)) {
        Send(net::EndMsg{waves->isWin ? net::EndReason::Won : net::EndReason::Lost},
             engine::Delivery::Reliable);
        endSent_ = true;
    }
}

void NetGameScr::ClientFrame() {
    if (client_) client_->Frame();
}

void NetGameScr::Receive(const std::vector<uint8_t>& packet) {
    std::optional<net::Message> message = net::Read(packet);
    if (!message) {
        BadPackets += 1;
        return;
    }
    Handle(*message);
}

// Each side takes only what the other side sends it.
void NetGameScr::Handle(const net::Message& message) {
    if (isServer_) {
        if (const auto* input = std::get_if<net::InputMsg>(&message)) {
            if (server_) server_->Take(*input);
            return;
        }
        BadPackets += 1;
        return;
    }
    // The last branch needs a ClientSync::Apply for each remaining message type, so a new type in
    // net::Message will not compile until it gets one or a branch of its own. State that comes
    // outside a level or after its end is dropped uncounted.
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, net::InputMsg>) {
                BadPackets += 1;
            } else if constexpr (std::is_same_v<M, net::LevelMsg>) {
                Follow(m);
            } else if constexpr (std::is_same_v<M, net::SelectionMsg>) {
                Select(m);
            } else if constexpr (std::is_same_v<M, net::EndMsg>) {
                End(m.reason);
            } else if (client_ && !leaving_) {
                client_->Apply(m);
            }
        },
        message);
}

// The client plays the level the server started, if it is one of this game's levels.
void NetGameScr::Follow(const net::LevelMsg& m) {
    const auto& scenes = world().sceneList();
    // The name comes from the packet, so it must be both a level's name and in this game's scene
    // list before it reaches LoadScene.
    if (!GeneralScr::IsLevelScene(m.scene) ||
        std::find(scenes.begin(), scenes.end(), m.scene) == scenes.end()) {
        engine::Log::WarningOnce("NetGameScr.level." + m.scene, "two-device play: the host started \"" +
                                                                    m.scene +
                                                                    "\", which this game does not have");
        BadPackets += 1;
        return;
    }
    if (world().activeScene().name == m.scene) return;
    general_->LevelIndex = m.levelIndex;
    leaving_ = false;
    LastEnd.clear();
    world().LoadScene(m.scene);
}

// Level selection on the client shows the level the server has chosen.
void NetGameScr::Select(const net::SelectionMsg& m) {
    // The server repeats its choice several times a second; an index already set ends here, so the
    // list is refreshed just on a change.
    if (!GeneralScr::IsLevelSelectionScene(world().activeScene().name) ||
        general_->LevelIndex == m.levelIndex)
        return;
    general_->LevelIndex = m.levelIndex;
    // The list is reached through reflection by its type name and operation name, so renaming
    // either would quietly stop the refresh.
    if (engine::GameObject* levels = world().Find("LevelsBt"))
        if (engine::Component* list = levels->GetComponentByTypeName("LevelsBtScr"); list && list->type())
            list->type()->CallOperation(*list, "Refresh", nullptr);
}

void NetGameScr::End(net::EndReason reason) {
    // With leaving_ set a second end is ignored, so the first one's text and timer stand.
    if (leaving_ || !GeneralScr::IsLevelScene(world().activeScene().name)) return;
    const char* text = reason == net::EndReason::Won    ? kWonText
                       : reason == net::EndReason::Lost ? kLostText
                                                        : kHostLeftText;
    LastEnd = reason == net::EndReason::Won    ? "victory"
              : reason == net::EndReason::Lost ? "defeat"
                                               : "host left";
    if (client_ && reason != net::EndReason::HostLeft)
        client_->Decide(reason == net::EndReason::Won ? net::Result::Won : net::Result::Lost);
    leaving_ = true;
    // A won or lost level shows its own result window, which stays readable: the message waits
    // for the menu.
    if (reason == net::EndReason::HostLeft) ShowMessage(text);
    pendingMessage_ = text;
    Invoke("LeaveForMenu", EndDelay);
}

void NetGameScr::LeaveForMenu() {
    // Away from the menu the message stays pending, and OnSceneLoaded shows it once the menu is
    // up. Already there, no load will come, so it is shown here.
    if (world().activeScene().name != kMenu) {
        world().LoadScene(kMenu);
        return;
    }
    if (pendingMessage_) ShowMessage(*pendingMessage_);
    pendingMessage_.reset();
}

void NetGameScr::Send(const net::Message& message, engine::Delivery delivery) {
    SendRaw(net::Write(message), delivery);
}

void NetGameScr::SendRaw(const std::vector<uint8_t>& packet, engine::Delivery delivery) {
    if (!link_ || packet.empty()) return;
    if (delivery == engine::Delivery::Reliable)
        link_->GBt_SendMessage(packet);
    else
        link_->SendState(packet);
}

void NetGameScr::ShowMessage(const std::string& key) {
    // Without a window template or controller nothing is shown; a window without "MessageTx" keeps
    // its own text.
    if (!MessageObj || !general_) return;
    engine::GameObject* window = UniScrs::CreateUIObject(*MessageObj, {0, 0, 0}, 0, {0, 0, 0});
    engine::GameObject* label = UniScrs::FindObject(window, "MessageTx");
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr)
        text->text = ini_get::LanguageText(general_->language.get(), general_->lang_os, key);
}

} // namespace holdout
