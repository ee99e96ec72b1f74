// The device model as the plug-in frame sees it: the table's record bytes, the record reset,
// the current record index and the model lock. One place binds these to the device link.
#pragma once
#include <cstdint>
#include <mutex>

namespace plugin_model {

// Held while the table is read or replaced as a whole. Not recursive.
std::unique_lock<std::mutex> lockModel();

// The 1796 bytes of record index (0..111). Called with the model lock held.
uint8_t* recordBytes(int index);

// Forgets which boxes stored the live values of record (index): the values a restore wrote into
// it are no box's, and show at rest until a box reports its own. Called with the model lock held.
void forgetLiveWriters(int index);

// Puts record (model, unit) back to its defaults. Called with the model lock held.
void resetRecord(int model, int unit);

// Highest input number of a model index (0 for one-input models); 0 for indexes naming no model.
int lastInputOfModel(int model);

// Record index of the current box, kept by the device link.
int currentRecordIndex();
void setCurrentRecordIndex(int index);

}  // namespace plugin_model
