#include "data/DataSource.h"

#include "data/GameUser.h"

namespace {
DataSource* instance = nullptr;
} // namespace

DataSource* DataSource::sharedDataSource()
{
    if (!instance)
        instance = new DataSource();
    return instance;
}

void DataSource::saveDataSource()
{
    if (instance)
        instance->save();
}

DataSource::DataSource() : gameUser(GameUser::create()) {}

DataSource::~DataSource() = default;

void DataSource::save() {}
