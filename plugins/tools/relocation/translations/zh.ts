<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>RecoverLocalizationCmd</name>
    <message>
        <source>Recover
Localization</source>
        <translation>恢复
定位</translation>
    </message>
</context>
<context>
    <name>RecoverLocalizationWorkmode</name>
    <message>
        <source>Recover Localization</source>
        <translation>恢复定位</translation>
    </message>
    <message>
        <source>The robot did not recover its localisation: %1</source>
        <translation>机器人未能恢复定位：%1</translation>
    </message>
</context>
</TS>
