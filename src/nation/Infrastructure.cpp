/*
 * Tells whether an installation is connected by asking the radar or launcher it refers to, and
 * registers the record's fields.
 */
#include "nation/Infrastructure.h"

#include "air/SA2LauncherControl.h"
#include "air/SA2RadarControl.h"
#include "platform/Describe.h"

bool Infrastructure::CheckStatus() const {
    switch (Type) {
    // Type alone picks the reference that counts: a type 1 record with only its launcher set is
    // not connected.
    case 1: return RefSA2RadarControl && RefSA2RadarControl->ConnectedToNetwork;
    case 2: return RefSA2LauncherControl && RefSA2LauncherControl->ConnectedToNetwork;
    default: return false;
    }
}

void Infrastructure::Describe(TypeInfo<Infrastructure>& t) {
    using I = Infrastructure;
    t.Field("Name", &I::Name)
        .Field("Type", &I::Type)
        .Field("DisplayValue", &I::DisplayValue)
        .Field("Value", &I::Value)
        .Field("InfrastructureCTRLButtonDisplay", &I::InfrastructureCTRLButtonDisplay)
        .Field("ConnectedMsgDisplay", &I::ConnectedMsgDisplay)
        .Field("RefSA2RadarControl", &I::RefSA2RadarControl)
        .Field("RefSA2LauncherControl", &I::RefSA2LauncherControl);
}

REGISTER_COMPONENT(Infrastructure);
