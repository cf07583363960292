<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>PatrolCommands</name>
    <message>
        <source>Add to
List</source>
        <translation>添加到
列表</translation>
    </message>
    <message>
        <source>Clear
List</source>
        <translation>清空
列表</translation>
    </message>
    <message>
        <source>Via track</source>
        <translation>经由轨道</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
<context>
    <name>PatrolEnding</name>
    <message>
        <source>The connection to the robot was lost.</source>
        <translation>与机器人的连接已断开。</translation>
    </message>
    <message>
        <source>The robot did not answer in time.</source>
        <translation>机器人未及时响应。</translation>
    </message>
    <message>
        <source>The robot&apos;s request failed.</source>
        <translation>机器人请求失败。</translation>
    </message>
    <message>
        <source>Patrol</source>
        <translation>巡逻</translation>
    </message>
    <message>
        <source>The patrol stopped: %1</source>
        <translation>巡逻已停止：%1</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Patrol</source>
        <translation>巡逻</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::AddToListCmd</name>
    <message>
        <source>Add to
List</source>
        <translation>添加到
列表</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::ClearListCmd</name>
    <message>
        <source>Clear
List</source>
        <translation>清空
列表</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::ViaVtrackCmd</name>
    <message>
        <source>Via track</source>
        <translation>经由轨道</translation>
    </message>
</context>
<context>
    <name>vemo::kairon::pilot_deck::detail::PatrolCommand</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
</context>
</TS>
