#include "squad/OfficerAI.h"

#include "infantry/TargetList.Describe.h"
#include "platform/Describe.h"

void OfficerAI::Describe(TypeInfo<OfficerAI>& t) {
    t.Field("Faction", &OfficerAI::Faction)
        .Field("Soviet", &OfficerAI::Soviet)
        .Field("CommandedByPlayer", &OfficerAI::CommandedByPlayer)
        .Field("TargetMain", &OfficerAI::TargetMain)
        .Field("Targets", &OfficerAI::Targets)
        .Field("Waypoint", &OfficerAI::Waypoint)
        .Field("RetreatPostion", &OfficerAI::RetreatPostion)
        .Field("StrongholdNear", &OfficerAI::StrongholdNear)
        .Field("Stronghold", &OfficerAI::Stronghold)
        .Field("CannonCrewPos", &OfficerAI::CannonCrewPos)
        .Field("DisplayText", &OfficerAI::DisplayText)
        .Field("DisplayStateText", &OfficerAI::DisplayStateText)
        .Field("SoldierDetect", &OfficerAI::SoldierDetect);
}

REGISTER_COMPONENT(OfficerAI);
