#pragma once
#include "platform/Component.h"
#include "platform/Resources.h"

class AudioSource;

// A rider's body: his state, his voice and his death. Steering and pushing the horse by the state
// come with the riders' riding.
class CavalryMotor : public Component {
public:
    bool Dead = false;
    int Opmode = 0;                            // 0 stay, 1 follow the player, 2 attack, 3 advance to the brain's Waypoint
    bool InFormation = false;                  // a formation's member: the squad's follow order leaves him
    bool Aiming = false;                       // his pistol is raised
    Ref<AudioSource> MainAudioSource;          // orders' answers and death voices play on it
    TemplateRef InfantryPrefab;                // the soldier on foot who takes a fallen horse's rider's place
    ObjectRef InfantryReplacement;

    void Opmode0();
    void Opmode1();
    void Opmode3();

    // Kills the rider once: off the player's cavalry lists, "Corpse", off his horse, falling, and one
    // more death of his side in the player's sector.
    void SoldierDeath();
    // His horse died under him: off the cavalry lists, one death of his side in the active sector,
    // and a soldier on foot with his hit points in his place.
    void HorseDeadOfficerSpawn();

    static void Describe(TypeInfo<CavalryMotor>& t);
};
