#pragma once
#include "platform/Component.h"

class Button;
class Image;
class Slider;
class Text;

// Every ship panel of the battle screen and their buttons: boarding, the helm, anchoring, back to the
// deck, landing soldiers and the fleet commands, each acting on IroncladManager.ActiveIronclad; and,
// while the player sails, the ship information, the steam gauge and the batteries' fire, camera and
// elevation controls; the tow of a barge and its release. The ships show and hide the panels.
class ShipUI : public Component {
public:
    static ShipUI* Instance;

    ObjectRef NearShipUI;                          // boarding
    ObjectRef NearBridgeUI;                        // the helm
    ObjectRef SailingShipUI;
    ObjectRef ShipInfoUI;
    ObjectRef ShipNearInfoUI;
    ObjectRef MortarBargeUI;
    ObjectRef FlagshipCommandUI;
    ObjectRef ExitToDeckButton;                    // optional
    float CannonElevation = 0.f;
    Ref<Slider> CannonElevationSlider;
    ObjectRef CannonFireButton;
    Ref<Text> ShipName, ShipTypeName;
    Ref<Text> ShipNearInfoName, ShipNearInfoTypeName;
    Ref<Text> ShipHP, ShipCrew, MinesLeft;
    ObjectRef TowBargeButton, TowSalvageButton, DetachBargeButton, MineButton;
    ObjectRef DisembarkSoldiersButton;
    ObjectRef SteamGaugeArrow;                     // the needle, turned about the screen's z axis

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

    void BoardShip();
    void OperateShip();
    void AnkerDown();
    void ExitToDeckButtonClick();
    void DisembarkSoldiers();
    // The tow of a friendly barge the ship touched, and its release.
    void TowBarge();
    void DetachBarge();
    void ShipsFollow();
    void ShipsStay();
    void ShipsCharge();
    void ShipInfoUIUpdate();
    void ShipNearInfoUIUpdate();
    void SteamGaugeArrowUpdate();
    // The batteries: fire the active one, the three battery cameras, the elevation slider.
    void CannonsFire();
    void ReActivateCannonsFireButton();
    void CannonsFront();
    void CannonsLeft();
    void CannonsRight();
    void CannonElevationSliderValueChange();
    // The mine button: one mine of his side astern.
    void TorpedoMine();

    static void Describe(TypeInfo<ShipUI>& t);
};
